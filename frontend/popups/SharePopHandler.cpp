/*
 * Shows the share popup and, when sharing is pressed, stores the flag, shares through AdManager
 * and schedules the coins. A function registered during static initialisation lets the promo layer
 * open the popup held in `instance`; it returns false when there is none.
 */
#include "frontend/popups/SharePopHandler.h"

#include "platform/PlayerPrefs.h"
#include "promo/AdManager.h"
#include "promo/PopupLinks.h"
#include "promo/PopupMotion.h"

namespace {

bool OpenLiveSharePopup() {
    if (!SharePopHandler::instance) return false;
    SharePopHandler::instance->Open();
    return true;
}

[[maybe_unused]] const bool kSharePopupProvided = promo::ProvideSharePopup(&OpenLiveSharePopup);

}  // namespace

void SharePopHandler::Awake() {
    instance = this;
    gameObject().SetActive(false);
}

void SharePopHandler::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void SharePopHandler::Open() {
    gameObject().SetActive(true);
    // With an empty ShareDesc the popup keeps the text it already has.
    if (AdManager::instance && !AdManager::instance->ShareDesc.empty())
        promo::SetText(Desc.get(), AdManager::instance->ShareDesc);
    promo::SlideIn(PopUp.get());
    promo::PopInLate(CloseBtn.get(), 2.5f, 0.5f);
}

void SharePopHandler::ShareClick() {
    platform::PlayerPrefs::SetString("IsFBShared", "true");
    if (AdManager* ads = AdManager::instance.get()) {
        ads->FacebookShare(0);
        // The coroutine belongs to AdManager because Close() deactivates this object right after.
        if (ads->ShareCoins > 0)
            ads->StartCoroutine(
                ads->AddCoinsWithDelay(2.f, ads->ShareCoins, AdManager::RewardDescType::Sharing));
    }
    Close();
}

void SharePopHandler::Close() {
    gameObject().SetActive(false);
}
