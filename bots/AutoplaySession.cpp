// The autoplay bot's session play: the revive offer, the tutorial's hints and the result page.
#include "bots/Autoplay.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Window.h"
#include "engine/render/Camera.h"
#include "missions/levelFail.h"
#include "online/dailyreward/Dailyrewardscript.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "promo/admanager.h"
#include "run/Gui_PlayArea.h"
#include "run/HelpController.h"
#include "run/HelpTriggerScript.h"
#include "run/runner/PlyerMStright.h"

namespace bots {

namespace {

engine::SwipeDirection HintSwipe() {
    using D = engine::SwipeDirection;
    if (HelpTriggerScript::showRollHelp && HelpController::canShowRoll) return D::Down;
    if (HelpTriggerScript::showJumpHelp && HelpController::canShowJump) return D::Up;
    if (HelpTriggerScript::showRightHelp && HelpController::canShowRight) return D::Right;
    return D::Left;
}

}  // namespace

void AutoplayBot::handleDeath(double now) {
    if (!dead_) {
        dead_ = true;
        deadSince_ = now;
        ++stats_.deaths;
        return;
    }
    Gui_PlayArea* hud = Gui_PlayArea::gui.get();
    const admanager* bridge = admanager::instance.get();
    if (!hud || now - deadSince_ < reviveDelay || (bridge && bridge->advertShowing())) return;
    if (hud->IsInvoking("SaveMeWithKeys") || !hud->LifesPop || !hud->LifesPop->activeSelf()) return;
    // Keys while they pay the price, then videos while the scene allows them; otherwise the
    // countdown runs out and the run ends on the result page.
    if (keysRevives &&
        platform::PlayerPrefs::GetInt(GameEnums::Keys, 0) >= Gui_PlayArea::SaveTimes) {
        stats_.keysSpent += Gui_PlayArea::SaveTimes;
        hud->OnButton("savemeFunBtn");
        ++stats_.keysRevives;
    } else if (hud->videoButton && hud->videoButton->activeSelf() &&
               hud->saveMeLimit < Gui_PlayArea::kVideoReviveLimit) {
        hud->OnButton("wachVideoKeys");
        ++stats_.videoRevives;
    } else {
        return;
    }
    ++stats_.revives;
    deadSince_ = now + 60.0;  // one answer per death
}

// The menu's launch popup (the daily reward) waits for an answer, and the menu starts no demo run
// under it: the bot claims the coins as soon as the claim buttons show.
bool AutoplayBot::answerLaunchPopup() {
    Dailyrewardscript* daily = Dailyrewardscript::Obj.get();
    if (!daily || !daily->Popupopened) return false;
    for (const auto& button : daily->Allclaimsbuttons)
        if (button && button->activeInHierarchy()) {
            daily->ClaimRewardbuttonfunction();
            return true;
        }
    return true;
}

// The run's start popup (a key for a video) holds the runner: the bot goes on without the video.
bool AutoplayBot::answerStartPopup() {
    Gui_PlayArea* hud = Gui_PlayArea::gui.get();
    if (!hud || !hud->StartKeysPop || !hud->StartKeysPop->activeInHierarchy()) return false;
    hud->OnButton("closeStartPop");
    return true;
}

bool AutoplayBot::answerHint(engine::InputState& input) {
    if (!HelpController::frozenAtHint()) return false;
    if (input.gestureInProgress()) return true;
    const engine::Window& w = engine_.window();
    input.QueueSwipe(HintSwipe(), {static_cast<float>(w.width()), static_cast<float>(w.height())});
    ++stats_.hintsAnswered;
    return true;
}

bool AutoplayBot::playPages(engine::InputState& input) {
    if (pointerPressed_) {
        input.PointerUp(input.pointerPosition());
        pointerPressed_ = false;
        return true;
    }
    levelFail* page = levelFail::mee.get();
    if (!page) {
        onResultSince_ = -1;
        return false;
    }
    newRun_ = true;
    if (const admanager* bridge = admanager::instance.get(); bridge && bridge->advertShowing()) {
        if (bridge->player()->closeAllowed() &&
            bridge->player()->showing() == promo::HouseAdvertPlayer::Kind::Interstitial)
            bridge->player()->Close();
        return true;
    }
    const double now = engine_.time().realtimeSinceStartup;
    if (onResultSince_ < 0) onResultSince_ = now;
    if (now - onResultSince_ < resultLook) return true;
    engine::GameObject* replay = engine::GameObject::Find("replay");
    engine::Camera* camera = engine::Camera::main();
    if (!replay || !camera) return true;
    const engine::Vector3 at = camera->WorldToScreenPoint(replay->transform().position());
    input.PointerDown({at.x, at.y});
    pointerPressed_ = true;
    onResultSince_ = now + 3600.0;  // one press per page
    ++stats_.replays;
    return true;
}

}  // namespace bots
