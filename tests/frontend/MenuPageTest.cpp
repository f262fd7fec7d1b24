// The main menu: the tap lock, the settings panel, the play button's hand-over, links, the entry
// animation and the focus ring walking the buttons.
#include <optional>
#include <string>

#include "engine/core/Transform.h"
#include "frontend/MenuPage.h"
#include "missions/missionsScript.h"
#include "promo/AdManager.h"
#include "scenes/frontend/MenuScene.h"
#include "tests/frontend/FrontendTestSupport.h"

namespace {

using frontendtest::FrontendFixture;

class Menu : public FrontendFixture {
  protected:
    Menu() {
        platform::PlayerPrefs::SetString("IsGotWelcomeGift", "true");
        eng.LoadSceneNow(0);
        EXPECT_TRUE(waitForScene("Menu"));
        // The launch popup had its turn: the menu's own keys are tested here, with no modal
        // popup over the page.
        if (AdManager::instance) AdManager::instance->Sessionpopupopened = true;
        page = engine::FindObjectOfType<MenuPage>();
    }
    bool panelShown() const { return page->SettingsPop->activeSelf(); }
    MenuPage* page = nullptr;
};

TEST_F(Menu, ATapInTheFirstSecondDoesNothing) {
    ASSERT_NE(page, nullptr);
    seconds(0.5f);
    tap("Settings");
    tap("PlayButton");
    seconds(1.5f);
    EXPECT_FALSE(MenuPage::showSettings);
    EXPECT_EQ(scene(), "Menu");
    seconds(0.2f);
    tap("Settings");
    EXPECT_TRUE(MenuPage::showSettings);
}

TEST_F(Menu, SettingsTwiceShowsThenHidesThePanelAndCloseAlwaysHides) {
    seconds(2.5f);
    EXPECT_FALSE(panelShown());
    tap("Settings");
    EXPECT_TRUE(MenuPage::showSettings);
    EXPECT_TRUE(panelShown());
    EXPECT_NEAR(page->SettingsPop->transform().position().y, -0.34f, 1e-4f);
    seconds(1.2f);
    EXPECT_NEAR(page->audioBtn->transform().localScale().x, 0.5f, 1e-3f);
    tap("Settings");  // the panel's board is not over the settings button
    EXPECT_FALSE(MenuPage::showSettings);
    seconds(0.7f);
    EXPECT_FALSE(panelShown()) << "a faded panel leaves the ray's way";
    EXPECT_NEAR(page->audioBtn->transform().localScale().x, 0.f, 1e-3f);

    tap("Settings");
    seconds(1.f);
    tap("sttingClose");
    EXPECT_FALSE(MenuPage::showSettings);
    seconds(0.7f);
    EXPECT_FALSE(panelShown());
    page->OnButtonHit("sttingClose");  // closing a closed panel keeps it closed
    EXPECT_FALSE(MenuPage::showSettings);
}

TEST_F(Menu, PlaySetsSinglePlayerClearsMissionsAndLeadsToCharacterSelection) {
    MenuPage::isSinglePlayer = false;
    missionsScript::missionsEnabled = true;
    seconds(2.5f);
    tap("PlayButton");
    EXPECT_TRUE(MenuPage::isSinglePlayer);
    EXPECT_FALSE(missionsScript::missionsEnabled);
    seconds(0.6f);
    EXPECT_EQ(scene(), "Menu") << "the ring fills first";
    EXPECT_TRUE(waitForScene("characterSelection", 2.f));
}

TEST_F(Menu, LinksOpenTheirSettings) {
    seconds(2.5f);
    tap("privacy");
    EXPECT_EQ(lastLink(), "https://example.com/privacy");
    tap("Settings");
    seconds(1.2f);
    tap("MG");
    EXPECT_NE(lastLink().find("q=Nurix"), std::string::npos) << lastLink();
}

TEST_F(Menu, ButtonsComeInOneAfterAnotherAndTheRingEmpties) {
    seconds(0.3f);
    for (const auto& element : page->allElements)
        EXPECT_LT(element->transform().localScale().x, 0.05f) << element->name;
    seconds(3.f);
    for (const auto& element : page->allElements)
        EXPECT_NEAR(element->transform().localScale().x, 1.f, 1e-3f) << element->name;
    EXPECT_NEAR(page->_dealy, 1.f + 0.15f * page->allElements.size(), 1e-4f);
}

TEST_F(Menu, AMissingElementEndsTheEntryAnimation) {
    // A menu built with a gap at index 2: only the first two buttons animate.
    engine::SceneManager::LoadScene("LoadingScene");
    frames(1);
    eng.scenes().Register("MenuWithGap", 40, [] {
        scenes::BuildMenuScene();
        auto* p = engine::FindObjectOfType<MenuPage>();
        p->allElements[2] = {};
    });
    engine::SceneManager::LoadScene("MenuWithGap");
    ASSERT_TRUE(waitForScene("MenuWithGap"));
    page = engine::FindObjectOfType<MenuPage>();
    seconds(0.1f);
    EXPECT_NEAR(page->_dealy, 1.3f, 1e-4f);
}

TEST_F(Menu, KeysWalkTheButtonsAndEnterPressesTheFocusedOne) {
    seconds(2.5f);
    EXPECT_EQ(ring->focused(), nullptr) << "no ring until a key is used";
    key(engine::KeyCode::RightArrow);
    ASSERT_NE(ring->focused(), nullptr);
    EXPECT_EQ(ring->focused()->gameObject().name, "PlayButton");
    ASSERT_TRUE(focusOn("Settings"));
    key(engine::KeyCode::Return);
    frames(1);
    EXPECT_TRUE(MenuPage::showSettings);
    ASSERT_TRUE(focusOn("sttingClose"));
    key(engine::KeyCode::Escape);  // the panel's close is its back button
    frames(1);
    EXPECT_FALSE(MenuPage::showSettings);
}

// The profile widgets stand aside while the settings panel shows: no canvas element lies over any
// of the panel's buttons, and they come back once the panel has faded out.
TEST_F(Menu, TheProfileWidgetsClearTheSettingsPanelWhileItShows) {
    const auto widgetsShown = [] {
        auto* widgets = engine::GameObject::Find("ProfilePanel");
        return widgets && widgets->activeInHierarchy();
    };
    // Any canvas element over the button's screen rectangle (its centre, corners and edges).
    const auto covered = [](const char* button) {
        auto* obj = engine::GameObject::Find(button);
        auto* stop = obj ? obj->GetComponent<engine::Focusable>() : nullptr;
        const auto rect = stop ? engine::FocusRing::ScreenRectOf(*stop) : std::nullopt;
        if (!rect) return true;
        for (float fx : {0.02f, 0.5f, 0.98f})
            for (float fy : {0.02f, 0.5f, 0.98f})
                if (engine::UiLayer::current()->TakesPress(
                        {rect->x + rect->width * fx, rect->y + rect->height * fy}))
                    return true;
        return false;
    };
    seconds(2.5f);
    EXPECT_TRUE(widgetsShown());
    tap("Settings");
    seconds(1.2f);
    ASSERT_TRUE(panelShown());
    EXPECT_FALSE(widgetsShown());
    for (const char* button : {"mute", "MG", "MusicVol", "Fullscreen", "Adverts", "Follow"})
        EXPECT_FALSE(covered(button)) << button;
    tap("Settings");
    seconds(1.f);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(widgetsShown());
}

}  // namespace
