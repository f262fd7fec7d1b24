// ScreenFade — the screen-fade service: a scene change covered by a full-screen colour.
//
//     frontend::ScreenFade::Instance()->ChangeScene("Menu", 1.f, 1.f, {0, 1, 1, 1});
//
// A fade raises a full-screen quad of the colour from alpha 0 to 1 over the fade-out time, loads
// the scene by name, then lowers the alpha back to 0 over the fade-in time and ends. Requests made
// while a fade runs are ignored. The alpha moves by frame time ÷ fade time, clamped to 0..1, on
// unscaled time: a fade started from a paused game still finishes.
//
// Found or created on first use on an object "ScreenFade" that survives scene loads; its quad is
// an image on a canvas of its own, drawn over every other canvas.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

namespace frontend {

class ScreenFade : public engine::Behaviour {
  public:
    enum class Phase { Idle, Out, In };

    static ScreenFade* Instance();
    static void ResetClassState() { instance_.reset(); }
    LR_CLASS_STATE(ScreenFade);

    // Starts a fade to `scene`; false (and nothing changes) while a fade runs.
    bool ChangeScene(const std::string& scene, float fadeOutSeconds, float fadeInSeconds,
                     engine::Color color);

    Phase phase() const { return phase_; }
    float alpha() const { return alpha_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void apply();

    static inline engine::Ref<ScreenFade> instance_;
    engine::Ref<engine::Image> quad_;
    Phase phase_ = Phase::Idle;
    float alpha_ = 0.f;
    float outSeconds_ = 1.f, inSeconds_ = 1.f;
    engine::Color color_;
    std::string scene_;
};

}  // namespace frontend
