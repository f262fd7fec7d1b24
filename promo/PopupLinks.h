// PopupLinks — the popups the session controller opens, reached without including them.
//
// The popups are pages of the front end (frontend/), which sits above promo/ and calls the
// controller (`AdManager::instance->RunActions` ...). So the controller does not include them:
// each popup registers how to open it, once, while the program starts, and the controller asks
// here. A popup nobody registered, or one with no live object, does not open (the call returns
// false), as a popup missing from the scene does.
//
//   OpenWelcomePage()   the welcome page of the first start
#pragma once

namespace promo {

using PopupOpener = bool (*)();

bool OpenWelcomePage();

// Registration by the popup's side. Returns true, so a registration can initialise a constant.
bool ProvideWelcomePage(PopupOpener open);

}  // namespace promo
