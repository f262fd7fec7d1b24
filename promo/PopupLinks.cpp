/*
 * Holds one table of function pointers between the session controller and the popups it opens. The
 * Provide functions write a slot, and the Open, Close, Hide and HudReward calls read it. An empty
 * slot makes a bool call return false and the void one do nothing, so the caller needs no check of
 * its own.
 */
#include "promo/PopupLinks.h"

namespace promo {

namespace {

// Each slot is filled during static initialisation, before any popup exists, and never changed
// afterwards.
struct Links {
    PopupOpener welcome = nullptr;
    PopupOpener rate = nullptr;
    PopupCloser rateCloseOn = nullptr;
    PopupOpener share = nullptr;
    KindOpener upgrade = nullptr;
    PopupOpener daily = nullptr;
    HudCall hud = nullptr;
    void (*hideBackBlocker)() = nullptr;
};

// The table is a function-local static, built on first use. A registration that runs while another
// file's statics are being initialised therefore finds it ready, whatever the order of the files.
Links& links() {
    static Links l;
    return l;
}

}  // namespace

// The && tests the slot before calling through it; false means either nothing registered or the
// opener itself reported failure.
bool OpenWelcomePage() {
    return links().welcome && links().welcome();
}
bool OpenRatePopup() {
    return links().rate && links().rate();
}
bool CloseRatePopupOn(engine::GameObject& obj) {
    return links().rateCloseOn && links().rateCloseOn(obj);
}
bool OpenSharePopup() {
    return links().share && links().share();
}
bool OpenUpgradeUnlock(int kind) {
    return links().upgrade && links().upgrade(kind);
}
bool OpenDailyReward() {
    return links().daily && links().daily();
}
bool HudReward(HudAction action) {
    return links().hud && links().hud(action);
}
void HideResultBackBlocker() {
    if (links().hideBackBlocker) links().hideBackBlocker();
}

bool ProvideWelcomePage(PopupOpener open) {
    links().welcome = open;
    return true;
}
// Both pointers are stored together; a second registration replaces both.
bool ProvideRatePopup(PopupOpener open, PopupCloser closeOn) {
    links().rate = open;
    links().rateCloseOn = closeOn;
    return true;
}
bool ProvideSharePopup(PopupOpener open) {
    links().share = open;
    return true;
}
bool ProvideUpgradeUnlock(KindOpener open) {
    links().upgrade = open;
    return true;
}
bool ProvideDailyReward(PopupOpener open) {
    links().daily = open;
    return true;
}
bool ProvideHudReward(HudCall call) {
    links().hud = call;
    return true;
}

bool ProvideResultBackBlocker(void (*hide)()) {
    links().hideBackBlocker = hide;
    return true;
}

}  // namespace promo
