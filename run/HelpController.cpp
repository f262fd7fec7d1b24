/*
 * Teaches the swipes one at a time by stopping the game at an obstacle and sliding a hint image
 * while its flag stays up. Update first mounts the probe on the runner, and the probe's onMet
 * callback leads into OnProbeMet, which raises one HelpTriggerScript flag and sets the time scale
 * to 0 through freeze. Later Update calls read those same flags, together with the canShow ones,
 * to pick the image, its path and the caption.
 */
#include "run/HelpController.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "run/HelpTriggerScript.h"
#include "run/runner/PlyerMStright.h"

namespace {
// Added per Update call and not scaled by time, so hints keep moving at time scale 0.
constexpr float kStep = 0.008f;
constexpr float kLow = 0.2f, kHigh = 0.7f;
constexpr float kShownAlpha = 0.5f;
constexpr float kDepth = 10.f;
}  // namespace

void HelpController::Awake() {
    mee = this;
    // Only an absent key is written, so a stored false keeps the tutorial off.
    if (!platform::PlayerPrefs::HasKey(GameEnums::canShowHelp))
        PrefsX::SetBool(GameEnums::canShowHelp, true);
    isHelpOn = PrefsX::GetBool(GameEnums::canShowHelp);
}

void HelpController::OnDestroy() {
    // A newer controller may already have taken `mee` in its Awake; that one must stay.
    if (mee.get() == this) mee.reset();
}

// Hint images are canvas elements anchored at the canvas's lower left: a viewport fraction is the
// anchor itself, so the hint stays at the same place of any screen.
engine::Vector3 HelpController::HintPosition(const engine::GameObject& image) {
    if (const auto* rt = image.GetComponent<engine::RectTransform>())
        return {rt->anchorMin.x, rt->anchorMin.y, kDepth};
    return image.transform().localPosition();
}

void HelpController::SetHintPosition(engine::GameObject& image, const engine::Vector3& p) {
    if (auto* rt = image.GetComponent<engine::RectTransform>()) {
        // The depth p.z is dropped here; only images without a RectTransform use it.
        rt->SetAnchor({p.x, p.y});
        return;
    }
    image.transform().setLocalPosition(p);
}

void HelpController::setAlpha(engine::GameObject* image, float alpha) {
    if (!image) return;
    if (auto* picture = image->GetComponent<engine::Image>()) {
        engine::Color c = color;
        c.a = alpha;
        picture->setColor(c);
    }
}

bool HelpController::frozenAtHint() {
    using T = HelpTriggerScript;
    return isHelpOn && ((T::showJumpHelp && canShowJump) || (T::showRollHelp && canShowRoll) ||
                        (T::showRightHelp && canShowRight) || (T::showLeftHelp && canShowLeft));
}

void HelpController::freeze(bool& flag) {
    // Returning before the flag is raised leaves this hint unrecorded, so a later obstacle of its
    // kind can still stop the game.
    if (frozenAtHint()) return;  // one hint at a time
    flag = true;
    engine::Time::SetTimeScale(0.f);
}

void HelpController::OnProbeMet(engine::Collider& other) {
    using T = HelpTriggerScript;
    if (!isHelpOn) return;
    const std::string& tag = other.gameObject().tag;
    const std::string& name = other.gameObject().name;
    if (tag == "Obstacle" && canShowJump && !T::showJumpHelp) {
        freeze(T::showJumpHelp);
    } else if (tag == "SlideObstacle" && canShowRoll && !T::showRollHelp) {
        freeze(T::showRollHelp);
    } else if (name == "rigthHelp" && canShowRight && !T::showRightHelp) {
        freeze(T::showRightHelp);
    } else if (name == "leftHelp" && canShowLeft && !T::showLeftHelp && !canShowJump &&
               !canShowRoll && !canShowRight) {
        freeze(T::showLeftHelp);
    }
}

void HelpController::mountProbe() {
    // A parent marks the probe as mounted; until the runner and its body exist, each frame tries
    // again.
    if (!helpProbe || helpProbe->transform().parent()) return;
    const PlyerMStright* runner = PlyerMStright::playerStraight.get();
    if (!runner || !runner->myplayer) return;
    helpProbe->transform().SetParent(&runner->myplayer->transform(), false);
    if (auto* probe = helpProbe->GetComponent<HelpTriggerScript>()) {
        engine::Ref<HelpController> self = this;
        probe->onMet = [self](engine::Collider& other) {
            if (self) self->OnProbeMet(other);
        };
    }
    helpProbe->transform().setLocalPosition(probeAhead);
}

void HelpController::caption(const char* text) {
    if (!hintCaption) return;
    const bool shown = text != nullptr;
    // SetActive is called only on a change, as Update passes through here every frame.
    if (hintCaption->activeSelf() != shown) hintCaption->SetActive(shown);
    if (!shown) return;
    if (engine::Transform* t = hintCaption->transform().GetChild(0))
        if (auto* label = t->gameObject().GetComponent<engine::Text>()) label->text = text;
}

void HelpController::Update() {
    // Runs even with the tutorial off; OnProbeMet then ignores what the probe meets.
    mountProbe();
    if (!isHelpOn) {
        caption(nullptr);
        return;
    }
    engine::GameObject* hints[] = {rollHelp.get(), jumpHelp.get(), rightHelp.get(), leftHelp.get()};
    // All four go transparent first, so an answered hint vanishes and at most one shows.
    for (engine::GameObject* hint : hints) setAlpha(hint, 0.f);
    // Both side hints slide at the jump image's current height.
    const float jumpY = jumpHelp ? HintPosition(*jumpHelp).y : kLow;
    if (HelpTriggerScript::showRollHelp && canShowRoll && rollHelp) {
        setAlpha(rollHelp.get(), kShownAlpha);
        val -= kStep;
        // Tests the position set a frame earlier, so the hint oversteps once before wrapping: 0.7,
        // 0.692, down to 0.204, 0.196, then 0.7 again. `val` is shared, so a new hint starts where
        // the last one stopped.
        if (HintPosition(*rollHelp).y < kLow) val = kHigh;
        SetHintPosition(*rollHelp, {HintPosition(*rollHelp).x, val, kDepth});
        caption("Swipe down to roll!");
    } else if (HelpTriggerScript::showJumpHelp && canShowJump && jumpHelp) {
        setAlpha(jumpHelp.get(), kShownAlpha);
        val += kStep;
        if (HintPosition(*jumpHelp).y > kHigh) val = kLow;
        SetHintPosition(*jumpHelp, {HintPosition(*jumpHelp).x, val, kDepth});
        caption("Swipe up to jump!");
    } else if (HelpTriggerScript::showRightHelp && canShowRight && rightHelp) {
        setAlpha(rightHelp.get(), kShownAlpha);
        val += kStep;
        if (HintPosition(*rightHelp).x > kHigh) val = kLow;
        SetHintPosition(*rightHelp, {val, jumpY, kDepth});
        caption("Swipe right!");
    } else if (HelpTriggerScript::showLeftHelp && canShowLeft && leftHelp) {
        setAlpha(leftHelp.get(), kShownAlpha);
        val -= kStep;
        if (HintPosition(*leftHelp).x < kLow) val = kHigh;
        SetHintPosition(*leftHelp, {val, jumpY, kDepth});
        caption("Swipe left!");
    } else {
        caption(nullptr);
    }
}
