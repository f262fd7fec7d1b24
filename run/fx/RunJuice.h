// RunJuice — what the run shows on screen beyond the game itself: the feel of speed and reward.
//
// On the run camera (added before the camera's follow behaviour, so it sees the camera's own
// position each frame before the follow moves it). Every frame it reads the player's runner:
//   pickup     sparkles burst around the runner and a short label pops up from it ("+1",
//              "MAGNET"); the contact table reports these through run::RunFx
//   booster    streaks rush past the camera and its field of view widens by `fovKick` degrees,
//              easing in and out with the flight
//   top speed  a trail of the character's colour streams behind the runner
//   always     a soft shadow on the ground under the runner, smaller and fainter as it rises
//   death      the camera shakes for `shakeSeconds` and the screen flashes red
// With reduced motion (frontend::Accessibility, "accessibility.reducedMotion") there is no shake,
// flash or field-of-view kick; sparkles, labels, streaks and the trail stay.
//
// Looks only: nothing here changes what the game does, and a run whose renderer draws nothing
// (headless) has no effects at all (`onlyWhenDrawn`; the tests turn it off).
#pragma once

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "run/RunFx.h"
#include "run/fx/BlobShadow.h"
#include "run/fx/PopLabels.h"
#include "run/fx/SpeedLines.h"

namespace engine {
class Camera;
class ParticleSystem;
}  // namespace engine

namespace run::fx {

class RunJuice final : public RunFx {
  public:
    static inline engine::Ref<RunJuice> live;  // the run camera's effects
    static void ResetClassState() { live.reset(); }
    LR_CLASS_STATE(RunJuice);

    engine::Ref<engine::Camera> camera;
    bool onlyWhenDrawn = true;
    bool reducedMotion = false;  // also set by the setting at start
    float fovKick = 14.f;        // degrees added at full booster
    float shakeSeconds = 0.35f;
    float shakeAmount = 0.35f;  // world units at the start of a shake
    float flashSeconds = 0.3f;
    engine::Color trailColor{1.f, 0.85f, 0.3f, 0.8f};

    void Picked(Burst kind, const std::string& label) override;
    void PickedCoins(int amount) override;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Read-outs.
    bool active() const { return active_; }
    float boost() const { return boost_; }  // 0..1, the booster's eased share
    float baseFieldOfView() const { return baseFov_; }
    engine::Vector3 shakeOffset() const { return shake_; }
    float flashAlpha() const;
    bool trailOn() const;
    const engine::ParticleSystem* sparkles() const { return sparkles_.get(); }
    const SpeedLines& speedLines() const { return lines_; }
    const PopLabels& labels() const { return labels_; }
    const BlobShadow& shadow() const { return shadow_; }

  private:
    void build();
    void watchRunner(float dt);
    void followRunner(const engine::Vector3& body, const engine::Vector3& velocity);
    void hit();
    void burst(Burst kind);

    bool active_ = false;
    float baseFov_ = 60.f;
    float boost_ = 0.f;
    float shakeLeft_ = 0.f, flashLeft_ = 0.f, shakeClock_ = 0.f;
    engine::Vector3 shake_{0, 0, 0};
    bool wasDead_ = false;
    bool trailColoured_ = false;
    engine::Ref<engine::ParticleSystem> sparkles_, trail_;
    engine::Ref<engine::GameObject> flash_;
    SpeedLines lines_;
    PopLabels labels_;
    BlobShadow shadow_;
};

}  // namespace run::fx
