#include "frontend/popups/ExitPopHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/interaction/Focusable.h"
#include "engine/tween/Tween.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "promo/AdManager.h"
#include "promo/PopupMotion.h"
#include "promo/UmpManagerz.h"

void ExitPopHandler::Awake() {
    instance = this;
    promo::SetShown(ExitInNoNet.get(), false);
}

void ExitPopHandler::OnDestroy() {
    if (isNativeExtiOpened) hide();
    if (instance.get() == this) instance.reset();
}

void ExitPopHandler::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) BackPressed();
}

void ExitPopHandler::BackPressed() {
    AdManager* ads = AdManager::instance.get();
    if (ads) ads->ShowPacedInterstitial();
    if (isNativeExtiOpened) {
        hide();
        return;
    }
    if (closeTopPopup()) return;
    // The advert consent waits for its answer: the back key neither skips it nor opens the exit
    // panel under it.
    if (UmpManagerz::instance && UmpManagerz::instance->isOpen()) return;
    // A page with a back button of its own: the focus ring presses it, the panel stays shut.
    for (auto* stop : engine::FindObjectsOfType<engine::Focusable>())
        if (stop->backKey && stop->gameObject().activeInHierarchy()) return;
    show();
}

bool ExitPopHandler::closeTopPopup() {
    AdManager* ads = AdManager::instance.get();
    if (!ads) return false;
    for (auto it = ads->Allpopups.rbegin(); it != ads->Allpopups.rend(); ++it) {
        engine::GameObject* popup = it->get();
        if (!popup || !popup->activeSelf()) continue;
        if (ExitInNoNet && popup == ExitInNoNet.get()) continue;
        // The popup's own close (which may release a callback), else just hidden.
        popup->SendMessageQuiet("Close");
        if (popup->activeSelf()) popup->SetActive(false);
        return true;
    }
    return false;
}

void ExitPopHandler::show() {
    promo::SetShown(ExitInNoNet.get(), true);
    pausedScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.f);
    if (PopUp) engine::Tween::Stop(PopUp.get());
    promo::SlideIn(PopUp.get(), true);
    promo::PopInLate(YesBtn.get(), 0.4f, 0.5f, true);
    promo::PopInLate(NoBtn.get(), 0.5f, 0.5f, true);
    isNativeExtiOpened = true;
}

void ExitPopHandler::hide() {
    promo::SetShown(ExitInNoNet.get(), false);
    if (isNativeExtiOpened) engine::Time::SetTimeScale(pausedScale_);
    isNativeExtiOpened = false;
}

void ExitPopHandler::NoClick() {
    hide();
}

void ExitPopHandler::YesClick() {
    hide();
    // Nothing the player earned is lost on the way out.
    platform::PlayerPrefs::Save();
    platform::Application::Quit();
}
