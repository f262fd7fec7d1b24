#include "promo/OnlineHooks.h"

#include "online/OnlineLinks.h"
#include "promo/AdManager.h"

namespace promo {
namespace {

void LaunchPopupOpened() {
    if (AdManager::instance) AdManager::instance->Sessionpopupopened = true;
}

// The menu's advert page is not drawn on the desktop yet, so it never covers the daily reward.
bool MenuAdvertOpen() {
    return false;
}

}  // namespace

void ProvideOnlineHooks() {
    online::ProvideSessionCalls(&LaunchPopupOpened, &MenuAdvertOpen);
}

}  // namespace promo
