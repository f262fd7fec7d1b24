// Promotion coins, the claim popup, the follow strip's rotation, the more-games strip's turn and
// the plug-in bridge's store links.
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "progress/GameEnums.h"
#include "promo/CoinsClaimPopHandler.h"
#include "promo/IAPCallbacksHandler.h"
#include "promo/MoreGamesHandler.h"
#include "promo/SocialBtnsController.h"
#include "promo/WebViewController.h"
#include "tests/promo/PromoTestSupport.h"

namespace {

using platform::PlayerPrefs;
using promotest::PromoFixture;
using Desc = AdManager::RewardDescType;
using Reward = AdManager::RewardType;

class CoinRewards : public PromoFixture {
  protected:
    // The popup works on two text objects that the caller must supply; here they are plain objects
    // with a Text each, assigned after the component is added.
    CoinsClaimPopHandler& claimPopup() {
        auto* obj = engine::GameObject::Create("CoinsClaimPopUp");
        auto* desc = engine::GameObject::Create("Desc");
        desc->AddComponent<engine::Text>();
        auto* reward = engine::GameObject::Create("RewardDesc");
        reward->AddComponent<engine::Text>();
        auto* popup = obj->AddComponent<CoinsClaimPopHandler>();
        popup->Desc = desc;
        popup->RewardDesc = reward;
        return *popup;
    }
    static std::string text(const engine::Ref<engine::GameObject>& o) {
        return o->GetComponent<engine::Text>()->text;
    }
};

TEST_F(CoinRewards, WelcomeGiftPaysQuietlyRatingPaysWithThePopup) {
    makeController();
    CoinsClaimPopHandler& popup = claimPopup();
    // No frame has run since the component was added, so the popup has to hide itself on creation
    // rather than on a later update.
    EXPECT_FALSE(popup.gameObject().activeSelf());
    IAPCallbacksHandler::AddCoins(50, Desc::WelcomeGift, Reward::WelcomeGift);
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Coins), 50);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    // Both calls pay 50, bringing the balance from 50 to 100; it is the description and reward
    // types that decide whether the popup opens.
    IAPCallbacksHandler::AddCoins(50, Desc::Rating, Reward::Coins);
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Coins), 100);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    EXPECT_EQ(text(popup.Desc), "Thank you for Rating!");
    EXPECT_EQ(text(popup.RewardDesc), "Your reward 50 Coins");
}

TEST_F(CoinRewards, FollowingStoresTheFlagAndPaysTwoSecondsLaterShareZeroPaysNothing) {
    AdManager& ads = makeController();
    CoinsClaimPopHandler& popup = claimPopup();
    ads.YoutubeUrl = "https://video.example.org/lanerush";
    // Three seconds is longer than the payment delay, so a zero share that did pay would be seen
    // before the next step starts.
    ads.FacebookShare(0);
    seconds(3.f);
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Coins), 0);
    ads.YoutubeSubscribe(100);
    EXPECT_EQ(PlayerPrefs::GetString("YoutubeUsed"), "true");
    EXPECT_EQ(linksOpened().back(), "https://video.example.org/lanerush");
    // The flag and the link come at once but the coins wait two seconds: seven quarter-second
    // frames reach 1.75 s with nothing paid, and two more reach 2.25 s, after the payment.
    seconds(1.75f);
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Coins), 0);
    seconds(0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Coins), 100);
    EXPECT_EQ(text(popup.Desc), "Thank you for Sharing!");
}

class FollowStrip : public CoinRewards {
  protected:
    SocialBtnsController& strip() {
        auto* obj = engine::GameObject::Create("SocialBtns");
        auto* s = obj->AddComponent<SocialBtnsController>();
        for (auto* slot : {&s->FacebookBtn, &s->YoutubeBtn, &s->TwitterBtn, &s->InstagramBtn})
            *slot = engine::GameObject::Create("Btn");
        return *s;
    }
    // Gives the index of the one visible button in the order Facebook, YouTube, Twitter,
    // Instagram. It returns -1 when none is visible and 99 when several are, so a strip showing
    // two buttons fails the comparison instead of passing for one of them.
    static int shown(SocialBtnsController& s) {
        const engine::Ref<engine::GameObject>* b[] = {&s.FacebookBtn, &s.YoutubeBtn, &s.TwitterBtn,
                                                      &s.InstagramBtn};
        int which = -1, count = 0;
        for (int i = 0; i < 4; ++i)
            if ((*b[i])->activeSelf()) which = i, ++count;
        return count == 1 ? which : (count == 0 ? -1 : 99);
    }
};

TEST_F(FollowStrip, ShowsTheNextServiceNotFollowedAndWraps) {
    struct Case {
        int storedType;
        std::vector<const char*> followed;
        int expectShown;  // -1: none
        int expectStored;
    };
    // The stored number is the index to try first, and showing a button stores its index plus one.
    // From 1 with YouTube followed, the search moves on to 2 and stores 3. A stored 4 is past the
    // last button and wraps to 0. When all four are followed nothing is shown and the number is
    // left as it was.
    const std::vector<Case> cases = {
        {1, {"YoutubeUsed"}, 2, 3},  // YouTube followed: Twitter is shown
        {4, {}, 0, 1},               // after Instagram: wraps to Facebook
        {0, {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"}, -1, 0},
        {3, {"InstagramUsed"}, 0, 1},
    };
    makeController();
    SocialBtnsController& s = strip();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedType);
        // The cases share one preference store, so flags set by the previous case have to be
        // cleared before this case's are written.
        for (const char* k : {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"})
            PlayerPrefs::SetString(k, "false");
        for (const char* k : c.followed) PlayerPrefs::SetString(k, "true");
        PlayerPrefs::SetInt("ScocialBtnType", c.storedType);
        s.Open();
        EXPECT_EQ(shown(s), c.expectShown);
        EXPECT_EQ(PlayerPrefs::GetInt("ScocialBtnType"), c.expectStored);
    }
}

TEST_F(CoinRewards, MoreGamesStripShowsOneEntryPerOpeningInTurn) {
    AdManager& ads = makeController();
    auto* obj = engine::GameObject::Create("MoreGames");
    auto* strip = obj->AddComponent<MoreGamesHandler>();
    for (int i = 0; i < 3; ++i) {
        auto* e = engine::GameObject::Create("MG" + std::to_string(i));
        e->AddComponent<engine::RawImage>();
        strip->MGList.emplace_back(e);
    }
    strip->Open();
    EXPECT_FALSE(obj->activeSelf()) << "no picture yet: the strip stays shut";
    // Pictures and links are matched by position, so both lists need the same length and order as
    // the strip's entries.
    ads.MgImgList = {std::make_shared<engine::Texture>(2, 2),
                     std::make_shared<engine::Texture>(2, 2),
                     std::make_shared<engine::Texture>(2, 2)};
    ads.MgLinkToList = {"https://a.example.org", "https://b.example.org", "https://c.example.org"};
    strip->CreateMGList(3);
    // The preference holds the entry shown last, so 2, the last of three, makes the next opening
    // wrap to entry 0.
    PlayerPrefs::SetInt("LastShownMGIndex", 2);
    std::vector<int> turns;
    for (int open = 0; open < 4; ++open) {
        strip->Open();
        // The loop keeps the highest visible index, so an entry left on from an earlier opening
        // would hide a lower one. The final 0 in the expected turns is reached only if entries 1
        // and 2 were switched off again.
        int which = -1;
        for (int i = 0; i < 3; ++i)
            if (strip->MGList[static_cast<std::size_t>(i)]->activeSelf()) which = i;
        turns.push_back(which);
    }
    EXPECT_EQ(turns, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(PlayerPrefs::GetInt("LastShownMGIndex"), 0);
    // The click goes by the index passed in, not by the entry on show: entry 0 is visible, yet the
    // second link opens.
    strip->MGBtnClick(1);
    EXPECT_EQ(linksOpened().back(), "https://b.example.org");
}

TEST_F(CoinRewards, StoreLinksAcceptOnlyPackageIdentifiers) {
    makeController();
    auto* bridge = engine::GameObject::Create("WebView")->AddComponent<WebViewController>();
    struct Case {
        std::string package;
        bool opened;
    };
    // Accepted names are dot-separated parts of letters, digits and underscores. The refused ones
    // have an empty part, a space, or characters such as & and / that would change the meaning of
    // the store address the name is put into.
    const std::vector<Case> cases = {
        {"com.example.lanerush", true},
        {"org.game_2.run", true},
        {"com.example&x=1", false},
        {"com..example", false},
        {".com", false},
        {"com.example/../x", false},
        {"", false},
        {"com example", false},
    };
    for (const Case& c : cases) {
        // Counting before and after shows that a refused name opens nothing at all, not even a
        // different page.
        const std::size_t before = linksOpened().size();
        bridge->OpenLink(c.package);
        EXPECT_EQ(linksOpened().size(), before + (c.opened ? 1 : 0)) << c.package;
    }
    // Still the second case's link, because all the names after it were refused.
    EXPECT_EQ(linksOpened().back(), "https://play.google.com/store/apps/details?id=org.game_2.run");
    bridge->BackPressedAction();
    EXPECT_TRUE(bridge->showExitView);
    bridge->BackPressedAction();
    EXPECT_FALSE(bridge->showExitView) << "a second back key hides the exit view";
}

TEST_F(CoinRewards, MenuAdvertIndexSkipsUnsetPicturesAndStaysWithNone) {
    AdManager& ads = makeController();
    // With no picture set there is nowhere to move to, so the search has to end after one round
    // and leave the index at 1.
    ads.MenuAdTextures = {nullptr, nullptr};
    ads.CurrentMenuAdIndex = 1;
    ads.SetCurrentMenuAdIndex();
    EXPECT_EQ(ads.CurrentMenuAdIndex, 1);
    ads.MenuAdTextures = {std::make_shared<engine::Texture>(2, 2), nullptr,
                          std::make_shared<engine::Texture>(2, 2)};
    // From 0 the search skips the unset slot 1 and stops at 2; the next call wraps round to 0.
    ads.CurrentMenuAdIndex = 0;
    ads.SetCurrentMenuAdIndex();
    EXPECT_EQ(ads.CurrentMenuAdIndex, 2);
    ads.SetCurrentMenuAdIndex();
    EXPECT_EQ(ads.CurrentMenuAdIndex, 0);
}

}  // namespace
