// ThemeSky — turns the sky and the fog toward the colours of the theme the runner is in.
//
// The run scene has one camera and one fog for a chain of changing themes; this behaviour (on the
// camera) finds, every frame, the placed segment under the player's runner and eases the sky and
// the fog toward that segment's colours, so a night theme brings the night with it and the next
// theme's daylight comes back over a second or so.
//
// The sky is a gradient: the horizon colour (the cameras' background and the fog, so the far road
// melts into it) below, the zenith colour over the top of the view. The zenith is drawn by a
// backdrop (a see-through gradient in the zenith colour, before everything else); without one the
// sky is the flat horizon colour.
//
// The light eases the same way: each segment may name its ThemeLight (the sun's colour and
// strength, the ambient from above and below, the rim), so a night theme is lit as a night, not
// by the midday sun under a black sky. Without a `sun` or `segmentLight` the light stays as set.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Light;
class MeshRenderer;
class RenderSettings;
}  // namespace engine

namespace run::track {

// The light a theme is seen in.
struct ThemeLight {
    engine::Color sun{1.f, 0.96f, 0.88f};
    float sunIntensity = 1.05f;
    engine::Color ambient{0.44f, 0.47f, 0.55f};  // what faces up
    engine::Color ground{0.3f, 0.27f, 0.24f};    // what faces down
    engine::Color rim{0.35f, 0.34f, 0.32f};
};

class ThemeSky : public engine::Behaviour {
  public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Camera> skyCamera;       // draws the backdrop, clears to the horizon
    engine::Ref<engine::MeshRenderer> backdrop;  // its colour is the zenith's
    engine::Ref<engine::RenderSettings> settings;
    engine::Ref<engine::Light> sun;
    std::vector<ThemeLight> segmentLight;  // by segment index (none: the start's light)
    ThemeLight startLight;
    std::vector<engine::Color> segmentSky;     // horizon, by segment index
    std::vector<engine::Color> segmentZenith;  // zenith, by segment index (none: the horizon)
    engine::Color startSky{0.56f, 0.74f, 0.92f};
    engine::Color startZenith{0.56f, 0.74f, 0.92f};
    float segmentLength = 240.f;
    float rate = 1.5f;  // share of the colour gap closed per second (exponential)

    void Update() override;

    engine::Color zenith() const { return zenith_; }

  private:
    void easeLight(int seg, float k);

    // The segment index under the runner, or -1 (the start area, or no segment there).
    int segmentAt(float runnerZ) const;

    engine::Color zenith_{0.56f, 0.74f, 0.92f};
    bool zenithSet_ = false;
};

}  // namespace run::track
