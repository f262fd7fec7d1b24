// A popup over the menu takes every press that lands on it: the 3D buttons behind its shade (the
// menu's own ray and the buttons that answer OnMouseDown) never act, the popup's own button does,
// and the same press with no popup up reaches the 3D button.
#include <string>

#include "engine/ui/UiLayer.h"
#include "frontend/MenuPage.h"
#include "frontend/PlayerSettings.h"
#include "frontend/popups/RatePopHandler.h"
#include "promo/PopupLinks.h"
#include "tests/frontend/FrontendTestSupport.h"

namespace {

using frontend::PlayerSettings;
using frontend::Setting;
using frontendtest::FrontendFixture;

class PopupShade : public FrontendFixture {
  protected:
    PopupShade() {
        platform::PlayerPrefs::SetString("IsGotWelcomeGift", "true");
        eng.LoadSceneNow(0);
        EXPECT_TRUE(waitForScene("Menu"));
        LaunchPopupHadItsTurn();
        seconds(2.5f);
        tap("Settings");  // the panel's row of OnMouseDown buttons comes in
        seconds(1.2f);
    }
    bool rateShown() const {
        return RatePopHandler::instance && RatePopHandler::instance->gameObject().activeSelf();
    }
    // The name of the canvas element a press at `point` lands on ("" for none).
    static std::string canvasUnder(engine::Vector2 point) {
        engine::UiLayer* layer = engine::UiLayer::current();
        if (!layer || !layer->TakesPress(point)) return "";
        const int hit = layer->layout().Hit(point);
        return layer->layout().nodes()[static_cast<std::size_t>(hit)].object->name;
    }
};

TEST_F(PopupShade, APressOnThePopupNeverReachesThePageBehind) {
    ASSERT_TRUE(MenuPage::showSettings);
    const struct {
        const char* press;
        bool popup;       // the rating popup is up when the press lands
        const char* on;   // the canvas element under the press ("" for the 3D button itself)
        bool settings;    // the settings panel is open afterwards
        int music;        // the music volume afterwards
        bool popupAfter;  // the rating popup is still up
    } rows[] = {
        {"Settings", true, "RatePopupShade", true, 100, true},
        {"MusicVol", true, "RatePopupShade", true, 100, true},
        {"RateClose", true, "RateClose", true, 100, false},
        {"MusicVol", false, "", true, 75, false},
        {"Settings", false, "", false, 75, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.press) + (row.popup ? " with the popup up" : " alone"));
        if (row.popup && !rateShown()) {
            ASSERT_TRUE(promo::OpenRatePopup());
            seconds(1.f);  // slid in
        }
        const engine::Vector2 at = screenPointOf(row.press);
        EXPECT_EQ(canvasUnder(at), row.on);
        tapAt(at);
        seconds(0.2f);
        EXPECT_EQ(MenuPage::showSettings, row.settings);
        EXPECT_EQ(PlayerSettings::Volume(Setting::Music), row.music);
        EXPECT_EQ(rateShown(), row.popupAfter);
    }
}

}  // namespace
