// Sky — the run's gradient sky: a camera of its own behind the run camera and a backdrop.
//
//     BuildSkyBackdrop(cameraObject, *runCamera, themeSky);
//
// The sky camera (depth below the run camera, a child of it so it turns and shakes with it) clears
// to the horizon colour and draws only the backdrop: a see-through quad filling its view whose
// alpha rises from nothing a little under the horizon to full at the top, tinted with the zenith
// colour. The run camera then keeps that picture and only clears depth. ThemeSky eases both
// colours; the fog takes the horizon's.
#pragma once

#include "engine/core/GameObject.h"

namespace engine {
class Camera;
}
namespace run::track {
class ThemeSky;
}

namespace scenes::run {

void BuildSkyBackdrop(engine::GameObject* cameraObject, engine::Camera& runCamera,
                      ::run::track::ThemeSky& sky);

}  // namespace scenes::run
