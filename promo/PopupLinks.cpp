#include "promo/PopupLinks.h"

namespace promo {

namespace {

// Filled during static initialisation, before any popup exists; never changed afterwards.
PopupOpener& welcomePage() {
    static PopupOpener open = nullptr;
    return open;
}

}  // namespace

bool OpenWelcomePage() {
    return welcomePage() && welcomePage()();
}

bool ProvideWelcomePage(PopupOpener open) {
    welcomePage() = open;
    return true;
}

}  // namespace promo
