/*
 * Keeps the prompt in `Instance` and sends waking, closing and the watch button through CloseMe(),
 * so the back blocker is hidden together with the popup.
 */
#include "frontend/popups/WatchVideoPop.h"

#include "engine/core/Log.h"
#include "promo/PopupLinks.h"

void WatchVideoPop::Awake() {
    Instance = this;
    CloseMe();
}

void WatchVideoPop::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void WatchVideoPop::CloseMe() {
    promo::HideResultBackBlocker();
    gameObject().SetActive(false);
}

void WatchVideoPop::WatchAndEarnDouble() {
    engine::Debug::Log("Watch video And Earn Double Coins :: InGame ");
    CloseMe();
}
