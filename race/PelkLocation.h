// PelkLocation — an empty marker behaviour: it only marks an object in a scene so that code and
// content can find the spot by its component. It has no fields and does nothing.
#pragma once

#include "engine/core/Behaviour.h"

class PelkLocation : public engine::Behaviour {};
