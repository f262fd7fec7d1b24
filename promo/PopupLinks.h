// PopupLinks — the popups and run calls the session controller reaches without including them.
//
// The popups are pages of the front end (frontend/), the daily reward is online/ and the run HUD
// is run/; all of them sit above promo/ or beside it, and they call the controller
// (`AdManager::instance->RunActions` ...). So the controller does not include them: each popup
// registers how to reach it, once, while the program starts, and the controller asks here. A popup
// nobody registered, or one with no live object, does not open (the call returns false), as a
// popup missing from the scene does.
//
//   OpenWelcomePage()         the welcome page of the first start
//   OpenRatePopup()           the rating popup
//   CloseRatePopupOn(obj)     runs the rating popup's Close when `obj` carries it (true if so)
//   OpenSharePopup()          the share popup
//   OpenUpgradeUnlock(kind)   the watch-video offer that unlocks a character (true when it opened)
//   OpenDailyReward()         the daily reward popup (true when its object exists and opened)
//   HudReward(action)         the run HUD's answer to a rewarded video (closeKeyPop ...)
//   HideResultBackBlocker()   hides the result page's back-hit blocker, when a result page lives
#pragma once

namespace engine {
class GameObject;
}

namespace promo {

using PopupOpener = bool (*)();
using PopupCloser = bool (*)(engine::GameObject&);
using KindOpener = bool (*)(int kind);

enum class HudAction { CloseKeyPop, ResumeWithFullHealth, MakeFail };
using HudCall = bool (*)(HudAction);

bool OpenWelcomePage();
bool OpenRatePopup();
bool CloseRatePopupOn(engine::GameObject& obj);
bool OpenSharePopup();
bool OpenUpgradeUnlock(int kind);
bool OpenDailyReward();
bool HudReward(HudAction action);
void HideResultBackBlocker();

// Registration by the popup's side. Each returns true, so a registration can initialise a
// constant.
bool ProvideWelcomePage(PopupOpener open);
bool ProvideRatePopup(PopupOpener open, PopupCloser closeOn);
bool ProvideSharePopup(PopupOpener open);
bool ProvideUpgradeUnlock(KindOpener open);
bool ProvideDailyReward(PopupOpener open);
bool ProvideHudReward(HudCall call);
bool ProvideResultBackBlocker(void (*hide)());

}  // namespace promo
