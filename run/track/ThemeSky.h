// ThemeSky — turns the sky and the fog toward the colour of the theme the runner is in.
//
// The run scene has one camera and one fog for a chain of changing themes; this behaviour (on the
// camera) finds, every frame, the placed segment under the player's runner and eases the camera's
// background and the fog toward that segment's sky colour, so a night theme brings the night with
// it and the next theme's daylight comes back over a second or so.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class RenderSettings;
}  // namespace engine

namespace run::track {

class ThemeSky : public engine::Behaviour {
  public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::RenderSettings> settings;
    std::vector<engine::Color> segmentSky;  // by segment index
    engine::Color startSky{0.56f, 0.74f, 0.92f};
    float segmentLength = 240.f;
    float rate = 1.5f;  // share of the colour gap closed per second (exponential)

    void Update() override;

  private:
    engine::Color targetFor(float runnerZ) const;
};

}  // namespace run::track
