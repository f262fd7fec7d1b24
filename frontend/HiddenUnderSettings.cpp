#include "frontend/HiddenUnderSettings.h"

#include "frontend/MenuPage.h"

namespace frontend {

bool HiddenUnderSettings::settingsShown() const {
    if (MenuPage::showSettings) return true;
    // A closing panel fades before it hides itself: it still covers the middle of the screen.
    const MenuPage* p = page.get();
    return p && p->SettingsPop && p->SettingsPop->activeSelf();
}

void HiddenUnderSettings::LateUpdate() {
    engine::GameObject* t = target.get();
    if (!t) return;
    const bool show = !settingsShown();
    if (t->activeSelf() != show) t->SetActive(show);
}

}  // namespace frontend
