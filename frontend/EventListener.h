// EventListener — one registration of the event manager: which object hears an event type and the
// name of the handler it is sent. `name` (the object's instance id in decimal) is the identity of a
// registration: one object has at most one registration per event type.
#pragma once

#include <string>

#include "engine/core/GameObject.h"

struct EventListener {
    std::string name;
    engine::Ref<engine::GameObject> listener;
    std::string function;
};
