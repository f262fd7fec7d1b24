// HelpController — the first-run tutorial's controller and its class-level flags.
//
// At creation it stores "canShowHelp" = true when the key is absent and copies it into `isHelpOn`.
// While the tutorial is on, the help probe on the runner (HelpTriggerScript) stops the game at the
// first obstacle of each kind and raises its flag; the player's runner then accepts only that
// swipe, clears the flag and restores the game speed. The left swipe ends the tutorial for good
// (stored "canShowHelp" = false). The `canShow...` flags say which hints may still appear; all
// start true.
//
// Every frame while the tutorial is on (also while the game stands still) it animates the hint
// wanted, first match only: the roll hint slides down, the jump hint up, the right hint right and
// the left hint left, each at alpha 0.5 between 0.2 and 0.7 of the screen, `val` moving 0.008 a
// frame; with no hint wanted all four images are transparent. The help probe rides on the runner's
// body, so it changes lanes with it and meets what lies ahead in the runner's lane. The images'
// positions are viewport fractions (0..1 each way, y up) at depth 10, which the scene maps onto its
// canvas.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "run/runner/Tuning.h"

namespace engine {
class Collider;
}

class HelpController : public engine::Behaviour {
  public:
    static inline engine::Ref<HelpController> mee;
    static inline bool isHelpOn = false;
    static inline bool canShowRoll = true;
    static inline bool canShowJump = true;
    static inline bool canShowRight = true;
    static inline bool canShowLeft = true;
    static void ResetClassState() {
        mee.reset();
        isHelpOn = false;
        canShowRoll = true;
        canShowJump = true;
        canShowRight = true;
        canShowLeft = true;
    }
    LR_CLASS_STATE(HelpController);

    engine::Ref<engine::GameObject> jumpHelp, rollHelp, rightHelp, leftHelp;  // hint images
    // The object carrying HelpTriggerScript; it rides on the runner's body, `probeAhead` in
    // front (1.5 above the road, 12 ahead), from the runner's first frame on.
    engine::Ref<engine::GameObject> helpProbe;
    engine::Vector3 probeAhead{0, 1.5f - run::runner::tuning::kBodyPivotHeight, 12.f};
    // A caption naming the swipe wanted ("Swipe up to jump!"), shown with its hint.
    engine::Ref<engine::GameObject> hintCaption;
    float val = 0;                               // animated coordinate of the shown hint
    engine::Color color{0.5f, 0.5f, 0.5f, 0.f};  // the hints' tint; alpha animated

    // An image's hint position: viewport fractions and depth.
    static engine::Vector3 HintPosition(const engine::GameObject& image);
    static void SetHintPosition(engine::GameObject& image, const engine::Vector3& p);

    // Whether the game stands frozen at a hint.
    static bool frozenAtHint();
    // The help probe met `other`: the first obstacle of each kind, and the markers, freeze the
    // game at their hint (the left marker only once the other three were answered).
    void OnProbeMet(engine::Collider& other);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void freeze(bool& flag);
    void mountProbe();
    void caption(const char* text);
    void setAlpha(engine::GameObject* image, float alpha);
};
