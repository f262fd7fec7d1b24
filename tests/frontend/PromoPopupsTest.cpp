// The promotion popups as the first scene places them on its kept canvas, driven by their buttons
// and the back key, with a live controller.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "frontend/WelcomePageHandler.h"
#include "frontend/popups/ExitPopHandler.h"
#include "frontend/popups/Internaladvertisement.h"
#include "frontend/popups/RatePopHandler.h"
#include "frontend/popups/WatchFinalUnlock.h"
#include "frontend/popups/Watchvideoupgradescript.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "promo/PopupLinks.h"
#include "scenes/frontend/PromoPopups.h"
#include "scenes/frontend/Widgets.h"
#include "tests/promo/PromoTestSupport.h"

namespace {

// Each test starts with a live controller and the whole popup set built on one canvas, and reaches
// the popups through their own static pointers (instance, Obj, mee) rather than through the
// canvas.
class PromoPopups : public promotest::PromoFixture {
  protected:
    void SetUp() override {
        // The controller has to come first, so that it already exists when the popups are built
        // and run their first frames.
        ads = &makeController();
        canvas = scenes::frontend::PageCanvas("PromoCanvas", 800);
        scenes::BuildPromoPopups(canvas);
        frames(2);  // every popup has run its first frame
    }
    // Replaces the whole stored lock array. The index is the character's number, 0 means locked
    // and 1 unlocked, so a test passes all eleven entries even when it cares about one.
    void setLocks(const std::vector<int>& locks) {
        PrefsX::SetIntArray(GameEnums::charsLockStatus, locks);
    }
    // One back-key press as the handler receives it, then a frame.
    void backKey() {
        ExitPopHandler::instance->BackPressed();
        frames(1);
    }
    AdManager* ads = nullptr;
    engine::GameObject* canvas = nullptr;
};

TEST_F(PromoPopups, StarsFillUpToTheChoiceAndOfferRateOrThanks) {
    ASSERT_TRUE(promo::OpenRatePopup());
    RatePopHandler& rate = *RatePopHandler::instance;
    EXPECT_TRUE(rate.gameObject().activeSelf());
    EXPECT_EQ(rate.filledStars(), 0);
    struct Step {
        int stars;
        bool rateShown;
    };
    // The choice goes up and down on purpose: 2 after 5 must empty three stars again, not just
    // leave them filled. Four and five stars bring the rate button, one and two the thank-you
    // button, and exactly one of the two shows after each click.
    for (const Step s : {Step{5, true}, Step{2, false}, Step{4, true}, Step{1, false}}) {
        rate.StarClick(s.stars);
        EXPECT_EQ(rate.filledStars(), s.stars);
        EXPECT_EQ(rate.RateBtn->activeSelf(), s.rateShown) << s.stars;
        EXPECT_EQ(rate.ThankYouBtn->activeSelf(), !s.rateShown) << s.stars;
    }
}

TEST_F(PromoPopups, RatingEndsTheOfferAndReleasesTheCallbackOnce) {
    ads->StorePageUrl = "https://example.org/lane-rush";
    // Two separate notices are counted: handlers for the popup's own callback list, released for
    // the controller's event. One RateClick must run both, store the flag, open the store page and
    // hide the popup.
    int released = 0, handlers = 0;
    RatePopHandler::RateSuccessCallBack.push_back([&] { ++handlers; });
    ads->RateSuccessEvent = [&] { ++released; };
    ASSERT_TRUE(promo::OpenRatePopup());
    RatePopHandler::instance->StarClick(5);
    RatePopHandler::instance->RateClick();
    EXPECT_EQ(platform::PlayerPrefs::GetString("IsRated"), "true");
    EXPECT_EQ(linksOpened(), std::vector<std::string>{"https://example.org/lane-rush"});
    EXPECT_EQ(handlers, 1);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(RatePopHandler::instance->gameObject().activeSelf());
    RatePopHandler::instance->Close();  // a second close has nothing left to release
    EXPECT_EQ(released, 1);
}

TEST_F(PromoPopups, TheBackKeyTogglesTheExitPanelAndAsksForAnAdvertEachTime) {
    ads->AdStartdelay = 0;
    ads->AdDelay = 0;
    ads->AdsStartFromSession = 0;
    ads->SetInitialAdIndex(false);
    // Read after the advert settings are in place, so the +2 at the end counts the two key presses
    // and nothing from the setup.
    const int turns = ads->interstitialTurns();
    ExitPopHandler& exit = *ExitPopHandler::instance;
    backKey();
    EXPECT_TRUE(exit.isNativeExtiOpened);
    EXPECT_TRUE(exit.ExitInNoNet->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.f) << "the game pauses behind the panel";
    // This press arrives while the time scale is 0, so closing the panel must not wait on scaled
    // game time, or the game would stay paused.
    backKey();
    EXPECT_FALSE(exit.isNativeExtiOpened);
    EXPECT_FALSE(exit.ExitInNoNet->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(ads->interstitialTurns(), turns + 2);
}

TEST_F(PromoPopups, TheBackKeyClosesAnOpenPopupBeforeTheExitPanel) {
    ads->Allpopups.clear();
    // The controller's list is refilled from the canvas children in order, leaving out the last
    // three: with 8 children it takes indices 0 to 4. The clear before it keeps a popup from being
    // listed twice.
    for (int i = 0; i < canvas->transform().childCount() - 3; ++i)
        ads->Allpopups.emplace_back(&canvas->transform().GetChild(i)->gameObject());
    int released = 0;
    ads->RateSuccessEvent = [&] { ++released; };
    ASSERT_TRUE(promo::OpenRatePopup());
    backKey();
    EXPECT_FALSE(RatePopHandler::instance->gameObject().activeSelf());
    EXPECT_EQ(released, 1) << "closed through its own close";
    EXPECT_FALSE(ExitPopHandler::instance->isNativeExtiOpened);
    // With the popup gone the same key now falls through to the exit panel, so one press never
    // does both.
    backKey();
    EXPECT_TRUE(ExitPopHandler::instance->isNativeExtiOpened);
}

TEST_F(PromoPopups, TheUnlockChooserPicksLockedCandidatesWithEvenOddsOrInRotation) {
    WatchFinalUnlock& chooser = *WatchFinalUnlock::mee;
    chooser.unlockCarIndex = {3, 5, 7, 9};
    // Candidates 0 and 2 locked, 1 unlocked.
    std::vector<int> locks(11, 0);
    locks[5] = 1;
    setLocks(locks);
    std::map<int, int> picks;
    // Two candidates with even odds give about 200 picks each in 400 draws, with a standard
    // deviation of 10. The bound of 150 lies five deviations below, so chance alone practically
    // never fails the test.
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(chooser.CheckMyCarsData());
        ++picks[chooser.randMcar];
    }
    // Entry 3 (character 9) is locked too but must not turn up: with a mixed set the draw stays
    // within the first three entries. The size is checked before picks[0] and picks[2], because
    // operator[] would insert a missing key.
    EXPECT_EQ(picks.size(), 2u);
    EXPECT_GT(picks[0], 150);
    EXPECT_GT(picks[2], 150);
    // All three locked: entries 0, 1, 2, 3 in turn, then round again.
    setLocks(std::vector<int>(11, 0));
    // The rotation counter is static and outlives a call, so it is set back to make the expected
    // order start at entry 0. In rotation entry 3 does take its turn.
    WatchFinalUnlock::MCount = 0;
    for (int expected : {0, 1, 2, 3, 0}) {
        ASSERT_TRUE(chooser.CheckMyCarsData());
        // randMcar is a position in unlockCarIndex, not a character number: entries 0, 1, 2, 3, 0
        // stand for characters 3, 5, 7, 9, 3.
        EXPECT_EQ(chooser.randMcar, expected);
        EXPECT_EQ(chooser.chosenCharacter(), chooser.unlockCarIndex[expected]);
    }
}

TEST_F(PromoPopups, TheUnlockOfferOpensOnlyWithALockedCandidateAndUnlocksOnAFinishedVideo) {
    WatchFinalUnlock::mee->unlockCarIndex = {3, 5, 7, 9};
    // Everything is unlocked, so there is nothing to offer. The call must return false and leave
    // both the popup and the session flag untouched.
    std::vector<int> locks(11, 1);
    setLocks(locks);
    EXPECT_FALSE(promo::OpenUpgradeUnlock(Watchvideoupgradescript::Levelcompeltebased));
    EXPECT_FALSE(Watchvideoupgradescript::Obj->gameObject().activeSelf());
    EXPECT_FALSE(ads->Sessionpopupopened);

    // Character 7 becomes the only locked candidate, which makes the choice certain despite the
    // random draw, so Upgradeindex can be compared with a fixed number.
    locks[7] = 0;
    setLocks(locks);
    int released = 0;
    ads->UpgradeSuccessEvent = [&] { ++released; };
    ASSERT_TRUE(promo::OpenUpgradeUnlock(Watchvideoupgradescript::Levelcompeltebased));
    Watchvideoupgradescript& offer = *Watchvideoupgradescript::Obj;
    EXPECT_TRUE(offer.gameObject().activeSelf());
    EXPECT_EQ(offer.Upgradeindex, 7);
    EXPECT_TRUE(ads->Sessionpopupopened);
    offer.CompleteMethod();  // what the bridge runs once the video was watched to its end
    EXPECT_EQ(PrefsX::GetIntArray(GameEnums::charsLockStatus, 0, 11)[7], 1);
    EXPECT_FALSE(offer.gameObject().activeSelf());
    EXPECT_EQ(released, 1);
}

TEST_F(PromoPopups, ATileShownThreeTimesOpensItsLinkOnceWhenClicked) {
    ads->IsMoreGamesOn = 1;
    ads->MgLinkToList = {"https://example.org/a", "https://example.org/b"};
    ads->MgImgList = {std::make_shared<engine::Texture>(2, 2),
                      std::make_shared<engine::Texture>(2, 2)};
    engine::GameObject* tile = engine::GameObject::Create("Tile");
    // Kept inactive while it is put together, so the links, the pictures and the Games value are
    // all set before the tile is first shown.
    tile->SetActive(false);
    tile->AddComponent<engine::Button>();
    auto* ad = tile->AddComponent<Internaladvertisement>();
    ad->Gameimage = tile;
    tile->AddComponent<engine::RawImage>(nullptr);
    ad->Advertisementgames = Internaladvertisement::Games::Game2;
    // Three shows and hides plus the show below make four enables. The click action must still be
    // there once, or a single click would open the link several times.
    for (int i = 0; i < 3; ++i) {
        tile->SetActive(true);
        tile->SetActive(false);
    }
    tile->SetActive(true);
    EXPECT_EQ(ad->clickActions(), 1);
    tile->GetComponent<engine::Button>()->onClick.Invoke();
    // Game2 stands for index 1 in both lists, hence link b here and the second picture below.
    EXPECT_EQ(linksOpened(), std::vector<std::string>{"https://example.org/b"});
    EXPECT_EQ(tile->GetComponent<engine::RawImage>()->texture, ads->MgImgList[1]);

    // Six links: the copy fails, the tile keeps what it had.
    ads->MgLinkToList.assign(6, "https://example.org/other");
    ads->MgImgList.assign(6, std::make_shared<engine::Texture>(2, 2));
    // The changed lists are picked up when the tile is enabled, so it has to go off and on again
    // before the kept link can be checked.
    tile->SetActive(false);
    tile->SetActive(true);
    EXPECT_EQ(ad->Gamenavigationlinks[1], "https://example.org/b");
    // Switched off: hidden.
    ads->IsMoreGamesOn = 0;
    tile->SetActive(false);
    tile->SetActive(true);
    EXPECT_FALSE(tile->activeSelf());
}

TEST_F(PromoPopups, TheWelcomeGiftIsPaidThroughTheCoinRewardsOnce) {
    engine::GameObject* page = engine::GameObject::Create("WelcomePage");
    auto* welcome = page->AddComponent<WelcomePageHandler>();
    ads->WelcomeGiftReward = 250;
    // The balance is compared as a difference, so the test does not depend on the coins stored
    // beforehand.
    const int before = platform::PlayerPrefs::GetInt(GameEnums::Coins);
    welcome->Open();
    EXPECT_TRUE(page->activeSelf());
    welcome->claimBtnClick();
    EXPECT_EQ(platform::PlayerPrefs::GetInt(GameEnums::Coins), before + 250);
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(platform::PlayerPrefs::GetString("IsGotWelcomeGift"), "true");
}

}  // namespace
