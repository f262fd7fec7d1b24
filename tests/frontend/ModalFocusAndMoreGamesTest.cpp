// The promotion pieces as a player meets them in the running game: the keys and the pad stay
// inside an open modal popup, and the result page's offers open the more-games strip.
#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "frontend/popups/ExitPopHandler.h"
#include "frontend/popups/RatePopHandler.h"
#include "missions/levelFail.h"
#include "promo/AdManager.h"
#include "promo/MoreGamesHandler.h"
#include "promo/UmpManagerz.h"
#include "tests/frontend/FrontendTestSupport.h"

namespace {

using frontendtest::FrontendFixture;
using platform::PlayerPrefs;

class PromoInPlay : public FrontendFixture {
  protected:
    // A later launch: the consent given, the welcome gift taken, the day's reward already
    // offered; the menu is up.
    void toTheMenu() {
        PlayerPrefs::SetString("IsGotWelcomeGift", "true");
        PlayerPrefs::SetString(UmpManagerz::kKey, UmpManagerz::kNonPersonalised);
        eng.LoadSceneNow(0);
        ASSERT_TRUE(waitForScene("Menu"));
        AdManager::instance->Sessionpopupopened = true;
        seconds(1.5f);
    }
    // The names the ring rests on over `steps` Tab presses.
    std::set<std::string> walk(int steps) {
        std::set<std::string> seen;
        for (int i = 0; i < steps; ++i) {
            key(engine::KeyCode::Tab);
            if (engine::Focusable* f = ring->focused()) seen.insert(f->gameObject().name);
        }
        return seen;
    }
    enum class Popup { Consent, Exit, Rating };
    void open(Popup popup) {
        if (popup == Popup::Consent) UmpManagerz::instance->Open();
        if (popup == Popup::Exit) key(engine::KeyCode::Escape);
        if (popup == Popup::Rating) RatePopHandler::instance->Open();
    }
    static bool shown(const char* name) {
        engine::GameObject* obj = engine::GameObject::Find(name);
        return obj && obj->activeInHierarchy();
    }
};

TEST_F(PromoInPlay, KeysAndThePadStayInsideTheOpenModalPopup) {
    toTheMenu();
    const std::set<std::string> menu = walk(12);
    ASSERT_FALSE(menu.empty());
    struct Case {
        Popup popup;
        std::set<std::string> buttons;
    } const cases[] = {
        {Popup::Consent, {"ConsentPersonalised", "ConsentNonPersonalised"}},
        {Popup::Exit, {"YesBtn", "NoBtn"}},
        {Popup::Rating, {"Star1", "Star2", "Star3", "Star4", "Star5", "RateClose"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.popup));
        key(engine::KeyCode::Tab);  // the ring rests on a menu button first
        ASSERT_TRUE(ring->focused());
        open(c.popup);
        seconds(0.6f);  // slid in
        EXPECT_EQ(walk(12), c.buttons) << "every button of the popup, and nothing behind it";
        // The back key presses no back button of the page behind; the exit panel's own back key
        // closes it. The others close by their buttons.
        if (c.popup == Popup::Exit) {
            key(engine::KeyCode::Escape);
            EXPECT_FALSE(ExitPopHandler::instance->isNativeExtiOpened);
        } else if (c.popup == Popup::Consent) {
            key(engine::KeyCode::Escape);  // the consent waits for its answer
            EXPECT_TRUE(UmpManagerz::instance->isOpen());
            EXPECT_FALSE(ExitPopHandler::instance->isNativeExtiOpened);
            ASSERT_TRUE(focusOn("ConsentNonPersonalised"));
            key(engine::KeyCode::Return);
            frames(2);
            EXPECT_FALSE(UmpManagerz::instance->isOpen());
        } else {
            ASSERT_TRUE(focusOn("RateClose"));
            key(engine::KeyCode::Return);
            frames(2);
            EXPECT_FALSE(RatePopHandler::instance->gameObject().activeSelf());
        }
        EXPECT_EQ(scene(), "Menu");
        // Closed, the ring walks the menu again.
        EXPECT_EQ(walk(12), menu);
    }
}

// The strip is built with the first scene and survives to the result page; the page's offers
// (no rating, no unlock due) open it with the next promoted game, a click opens that game's link,
// and leaving the page closes it.
TEST_F(PromoInPlay, TheResultPageOpensTheMoreGamesStripWithTheNextGameInTurn) {
    toTheMenu();
    AdManager& ads = *AdManager::instance;
    ads.MgImgList = {std::make_shared<engine::Texture>(2, 2),
                     std::make_shared<engine::Texture>(2, 2)};
    ads.MgLinkToList = {"https://example.org/one", "https://example.org/two"};
    ASSERT_TRUE(MoreGamesHandler::instance);
    EXPECT_FALSE(shown("MoreGamesStrip"));
    const char* links[] = {"https://example.org/one", "https://example.org/two"};
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        levelFail::endedRun = {true, 5, 300};
        engine::SceneManager::LoadScene("TryAgain");
        ASSERT_TRUE(waitForScene("TryAgain"));
        seconds(1.5f);
        ASSERT_TRUE(shown("MoreGamesStrip"));
        const std::string entry = "MGEntry" + std::to_string(visit);
        EXPECT_TRUE(shown(entry.c_str()));
        EXPECT_FALSE(shown(visit == 0 ? "MGEntry1" : "MGEntry0")) << "one game per opening";
        EXPECT_EQ(PlayerPrefs::GetInt("LastShownMGIndex"), visit);
        const auto* picture =
            engine::GameObject::Find(entry)->GetComponentInChildren<engine::RawImage>();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->texture, ads.MgImgList[static_cast<std::size_t>(visit)])
            << "its game's picture";
        tap(entry);
        EXPECT_EQ(lastLink(), links[visit]);
        EXPECT_EQ(scene(), "TryAgain") << "the page under the strip did not take the tap";
        tap("home");
        ASSERT_TRUE(waitForScene("Menu"));
        EXPECT_FALSE(shown("MoreGamesStrip")) << "the strip left with its page";
    }
}

// The menu advert page opens on the menu's arrival with the controller's advert; a press on the
// picture opens its link and closes the page, and the back key closes it too, each time letting
// the other popups go on.
TEST_F(PromoInPlay, TheMenuAdvertOpensOnTheMenuAndItsPictureLeadsToItsLink) {
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    PlayerPrefs::SetString(UmpManagerz::kKey, UmpManagerz::kNonPersonalised);
    eng.LoadSceneNow(0);
    AdManager& ads = *AdManager::instance;  // as a promotion document would fill it
    ads.MenuAdTextures = {std::make_shared<engine::Texture>(4, 4, engine::Color::Red())};
    ads.MenuAdLinkTo = {"https://example.org/advert"};
    ads.CurrentMenuAdIndex = 0;
    ASSERT_TRUE(waitForScene("Menu"));
    seconds(ads.menuAdDelay + 0.5f);
    ASSERT_TRUE(shown("MenuAdPage"));
    EXPECT_TRUE(ads.IsMenuadloaded);
    EXPECT_TRUE(ads.Checkanyactivepopupmethod());
    const auto* picture =
        engine::GameObject::Find("MenuAdImgNew")->GetComponent<engine::RawImage>();
    EXPECT_EQ(picture->texture, ads.MenuAdTextures[0]);
    tap("MenuAdImgNew");
    EXPECT_EQ(lastLink(), "https://example.org/advert");
    EXPECT_FALSE(shown("MenuAdPage"));
    EXPECT_FALSE(ads.IsMenuadloaded);
    EXPECT_EQ(scene(), "Menu");

    ASSERT_TRUE(ads.MenuAdvert(0, false));
    seconds(ads.menuAdDelay + 0.5f);
    ASSERT_TRUE(shown("MenuAdPage"));
    key(engine::KeyCode::Escape);
    EXPECT_FALSE(shown("MenuAdPage"));
    EXPECT_FALSE(ads.IsMenuadloaded);
    EXPECT_FALSE(ExitPopHandler::instance->isNativeExtiOpened) << "the key closed the advert only";
}

}  // namespace
