/*
 * Checks how the advert bridge drives the house advert player and what an advert does to the rest
 * of the game. A request goes in through the bridge, and the tests then watch the player's state,
 * the time scale and, for interstitials, the volume. Showing an advert sets the time scale to 0,
 * and closing it puts the earlier value back. An interstitial can be closed after two seconds,
 * while a rewarded clip runs its action only if nobody closes it first.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "promo/HouseAdvertPlayer.h"
#include "promo/admanager.h"
#include "tests/frontend/ServiceTestSupport.h"

namespace {

using Kind = promo::HouseAdvertPlayer::Kind;

class AdvertBridge : public servicetest::ServiceFixture {
  protected:
    explicit AdvertBridge(platform::Settings s = {}) : ServiceFixture(std::move(s)) {
        bridge_ = admanager::Instance();
        Frames(1);
        // Values other than 1 show that closing an advert restores what was set before it, not a
        // fixed default.
        engine::Time::SetTimeScale(0.8f);
        engine::AudioListener::SetVolume(0.7f);
    }
    promo::HouseAdvertPlayer& player() { return *bridge_->player(); }
    admanager* bridge_ = nullptr;
};

TEST_F(AdvertBridge, AnInterstitialHoldsTimeAndSoundUntilItClosesAfterTwoSeconds) {
    player().closeItselfWhenAllowed = false;  // as in a window: somebody has to close it
    bridge_->ShowGenericVideoAd();
    ASSERT_EQ(player().showing(), Kind::Interstitial);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.f);
    Seconds(1.5f);
    EXPECT_FALSE(player().Close());  // no close button yet
    // 1.5 s plus 0.6 s passes the two-second mark. The time scale is 0 all this while, so the wait
    // has to be counted in unscaled time.
    Seconds(0.6f);
    EXPECT_TRUE(player().closeAllowed());
    Seconds(3.f);
    EXPECT_EQ(player().showing(), Kind::Interstitial);  // waits for its close button
    EXPECT_TRUE(player().Close());
    EXPECT_EQ(player().showing(), Kind::None);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.8f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.7f);
}

TEST_F(AdvertBridge, HeadlessInterstitialsCloseThemselvesAndKeepNinetySecondsApart) {
    ASSERT_TRUE(player().closeItselfWhenAllowed);  // the fixture's engine is headless
    bridge_->ShowGenericVideoAd();
    Seconds(2.1f);
    EXPECT_EQ(player().showing(), Kind::None);
    // About 62 s after the first showing the next is refused; 30 s more makes about 92 s, past the
    // ninety-second gap.
    Seconds(60.f);
    bridge_->ShowGenericVideoAd();  // too soon
    EXPECT_EQ(player().shownCount(Kind::Interstitial), 1);
    Seconds(30.f);
    bridge_->ShowGenericVideoAd();
    EXPECT_EQ(player().shownCount(Kind::Interstitial), 2);
}

TEST_F(AdvertBridge, ARewardedClipRewardsOnlyWhenPlayedToItsEnd) {
    struct Case {
        float closeAt;  // < 0: never closed
        bool escape;
        bool earned;
    } const cases[] = {{-1.f, false, true}, {2.f, false, false}, {4.5f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "close at " << c.closeAt);
        int earned = 0;
        float scaleSeenByAction = -1.f;
        bridge_->ShowRewardedVideAdGeneric([&] {
            ++earned;
            scaleSeenByAction = engine::Time::timeScale();
        });
        ASSERT_EQ(player().showing(), Kind::Rewarded);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
        if (c.closeAt >= 0) {
            Seconds(c.closeAt);
            if (c.escape) {
                // The key is held down for a single frame and the hook removed straight after, so
                // Escape cannot reach a later frame or the next case.
                eng_.SetInputHook(
                    [](engine::InputState& in) { in.KeyDown(engine::KeyCode::Escape); });
                Frames(1);
                eng_.SetInputHook({});
            } else {
                EXPECT_TRUE(player().Close());
            }
        }
        // Brings each case to about 5.5 s in total, past the clip's end: closing at 4.5 s leaves 1
        // s to run, in which a late reward would show up.
        Seconds(5.5f - std::max(c.closeAt, 0.f));
        EXPECT_EQ(player().showing(), Kind::None);
        EXPECT_EQ(earned, c.earned ? 1 : 0);
        if (c.earned) {
            EXPECT_FLOAT_EQ(scaleSeenByAction, 0.8f);  // time given back first
        }
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.8f);
    }
}

TEST_F(AdvertBridge, OneAdvertAtATime) {
    int earned = 0;
    bridge_->ShowRewardedVideAdGeneric([&] { ++earned; });
    EXPECT_FALSE(bridge_->RewardedAvailable());
    // Adding 10 rather than 1 tells the two actions apart: a final count of 1 means the first ran
    // once and the second never did.
    bridge_->ShowRewardedVideAdGeneric([&] { earned += 10; });  // no second video
    bridge_->ShowGenericVideoAd();
    EXPECT_EQ(player().shownCount(Kind::Interstitial), 0);
    Seconds(5.2f);
    EXPECT_EQ(earned, 1);
}

class AdvertsSwitchedOff : public AdvertBridge {
  protected:
    AdvertsSwitchedOff()
        : AdvertBridge(platform::Settings(nlohmann::json{{"adverts.enabled", false}})) {}
};

TEST_F(AdvertsSwitchedOff, NothingShowsAndNoVideoIsOffered) {
    int earned = 0;
    EXPECT_FALSE(bridge_->RewardedAvailable());
    bridge_->ShowGenericVideoAd();
    bridge_->ShowRewardedVideAdGeneric([&] { ++earned; });
    // Longer than a whole clip, so a reward that came without any picture on screen would be
    // counted too.
    Seconds(6.f);
    EXPECT_EQ(player().showing(), Kind::None);
    EXPECT_EQ(player().shownCount(Kind::Interstitial) + player().shownCount(Kind::Rewarded), 0);
    EXPECT_EQ(earned, 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.8f);
}

}  // namespace
