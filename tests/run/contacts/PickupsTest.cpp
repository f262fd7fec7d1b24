// The runner's pickups: coins and their sound players, the coin doubler and the mystery box, keys,
// mission items with missions off and on, the magnet and the letter effect.
#include <limits>
#include <optional>

#include "run/PickupRules.h"
#include "tests/run/contacts/ContactsSupport.h"

namespace {

using contacts_test::GameObject;
using contacts_test::Vector3;
using platform::PlayerPrefs;

TEST(PickupRules, CoinSoundsCycleFifteenPlayersAndCountersFollowTheTag) {
    int player = 0;
    for (int i = 0; i < 14; ++i) player = run::pickup::NextCoinSound(player);
    EXPECT_EQ(player, 14);
    EXPECT_EQ(run::pickup::NextCoinSound(14), 0);
    EXPECT_EQ(run::pickup::CoinGain(false), 1);
    EXPECT_EQ(run::pickup::CoinGain(true), 2);
    EXPECT_EQ(run::pickup::ItemCounterKey("Umbrella"),
              std::optional<std::string_view>("umbrellas"));
    EXPECT_EQ(run::pickup::ItemCounterKey("Star"), std::optional<std::string_view>("Stars"));
    EXPECT_EQ(run::pickup::ItemCounterKey("Coin"), std::nullopt);
    EXPECT_EQ(run::pickup::MissionItemKind({4, 7}, 2), 7);
    EXPECT_EQ(run::pickup::MissionItemKind({4, 7}, 3), std::nullopt);  // past the table
    EXPECT_EQ(run::pickup::MissionItemKind({}, 1), std::nullopt);      // table never built
    EXPECT_EQ(run::pickup::MissionItemKind({4}, 0), std::nullopt);
}

class PickupsTest : public contacts_test::ContactsFixture {
  protected:
    void SetUp() override { SetUpStage(); }
    engine::AudioSource& Player(int i) { return *builder->CoinSoundPlayer[i]; }
};

TEST_F(PickupsTest, CoinsOnThePathCountOnceBlinkOutAndComeBackAfterHalfASecond) {
    std::vector<GameObject*> coins;
    for (const float dz : {30.f, 36.f, 54.f}) coins.push_back(Ahead("Coin", "Coin", dz));
    // The body meets them after 0.65, 0.78 and 1.18 s (45 units/s, less the half-widths).
    Seconds(1.25f);
    EXPECT_EQ(hud->Coins, 3);
    EXPECT_EQ(TextOf(hud->coinsTxt), "3");
    EXPECT_FALSE(coins[2]->activeSelf());
    EXPECT_TRUE(coins[0]->activeSelf());  // met 0.6 s earlier: back already
    Seconds(0.6f);
    EXPECT_TRUE(coins[2]->activeSelf());
    EXPECT_EQ(hud->Coins, 3);  // shown again behind the runner, not met again
}

TEST_F(PickupsTest, CoinReactivatesAtHalfASecondAndNotWhileHalted) {
    GameObject* coin = Touch("Coin", "Coin");
    EXPECT_FALSE(coin->activeSelf());
    Seconds(0.45f);
    EXPECT_FALSE(coin->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(coin->activeSelf());

    runner->StopRun = true;
    Touch(coin);
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_EQ(hud->Coins, 1);
    EXPECT_EQ(runner->CsoundCount, 1);
}

TEST_F(PickupsTest, CoinSoundPlayersCycleZeroToFourteenAtATenth) {
    for (int i = 0; i < run::pickup::kCoinSoundPlayers + 1; ++i) {
        const int expected = i % run::pickup::kCoinSoundPlayers;
        EXPECT_EQ(runner->CsoundCount, expected);
        if (i < run::pickup::kCoinSoundPlayers) {
            EXPECT_FALSE(Player(expected).isPlaying()) << i;
        }
        Touch("Coin", "Coin");
        EXPECT_TRUE(Player(expected).isPlaying()) << i;
        EXPECT_FLOAT_EQ(Player(expected).volume, 0.1f) << i;
        Frames(2);
    }
    EXPECT_EQ(runner->CsoundCount, 1);
    EXPECT_LT(Player(0).time(), Player(1).time());  // player 0 started over for the 16th coin
    EXPECT_EQ(hud->Coins, 16);
}

TEST_F(PickupsTest, DoublerGivesTwoPerCoinForTenSecondsTheBoxAlwaysAThousand) {
    Touch("Coin", "Coin");
    EXPECT_EQ(hud->Coins, 1);
    GameObject* anchor = scenes::run::Empty("Anchor", nullptr, {0, 0, 500});
    GameObject* doubler = Touch("CoinDoubler", "CoinDoubler", anchor);
    EXPECT_NEAR(doubler->transform().position().z, 800.f, 1e-3f);  // collected: 200 back
    EXPECT_TRUE(doubler->activeSelf());
    EXPECT_EQ(doubler->transform().parent(), &anchor->transform());
    EXPECT_TRUE(runner->coinDoubler);
    EXPECT_TRUE(hud->CDoubleIcon->activeSelf());
    Touch("Coin", "Coin");
    EXPECT_EQ(hud->Coins, 3);
    Touch("Mysterybox", "Mysterybox");
    EXPECT_EQ(hud->Coins, 1003);
    Seconds(5.f);
    EXPECT_NEAR(hud->boosterBar->transform().localScale().x, 0.5f, 0.02f);  // drains over 10 s
    Seconds(4.9f);
    Touch("Coin", "Coin");
    EXPECT_EQ(hud->Coins, 1005);
    Seconds(0.2f);
    EXPECT_FALSE(runner->coinDoubler);
    EXPECT_FALSE(hud->CDoubleIcon->activeSelf());
    Touch("Coin", "Coin");
    EXPECT_EQ(hud->Coins, 1006);
    EXPECT_EQ(TextOf(hud->coinsTxt), "1006");
}

// Every pickup that is collected by moving it back, with missions off and with the current
// mission asking for exactly that pickup.
TEST_F(PickupsTest, PickupsMoveBackAndCountOnlyWithMissionsOn) {
    struct Case {
        const char* tag;
        const char* counter;  // raised with missions on (nullptr: none)
        int coins;            // run coins the pickup adds
    };
    const std::vector<Case> cases{
        {"Hat", "hats", 0},           {"Ball", "balls", 0},
        {"Dice", "Dice", 0},          {"Trophy", "Trophies", 0},
        {"Umbrella", "umbrellas", 0}, {"Star", "Stars", 0},
        {"Fruit", "fruits", 0},       {"Mysterybox", "MysteryBoxes", 1000},
        {"Magnet", nullptr, 0},
    };
    for (const bool missionsOn : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.tag) + (missionsOn ? ", missions on" : ", missions off"));
            if (missionsOn) MissionFor(c.tag);
            const int coins = hud->Coins;
            GameObject* parent = scenes::run::Empty("Anchor", nullptr);
            GameObject* item = Touch(c.tag, c.tag, parent);
            EXPECT_NEAR(item->transform().position().z, 800.f, 1e-3f);
            EXPECT_TRUE(item->activeSelf());
            EXPECT_EQ(item->transform().parent(), &parent->transform());
            EXPECT_EQ(hud->Coins - coins, c.coins);
            if (c.counter) {
                EXPECT_EQ(PlayerPrefs::GetInt(c.counter, 0), missionsOn ? 1 : 0);
            }
            EXPECT_EQ(missions->currentCount, missionsOn ? 9 : 1);
        }
    }
}

TEST_F(PickupsTest, MissionCountingNeedsTheMissionsItem) {
    MissionFor("Ball");
    Touch("Coin", "Coin");
    Touch("Hat", "Hat");
    EXPECT_EQ(missions->currentCount, 10);
    EXPECT_EQ(PlayerPrefs::GetInt("hats", 0), 1);  // a counter rises whatever the mission
    Touch("Ball", "Ball");
    EXPECT_EQ(missions->currentCount, 9);
    MissionFor("Coin");
    Touch("Coin", "Coin");
    Touch("Key", "Key");
    EXPECT_EQ(missions->currentCount, 9);
    // A mission number past the table, or no table, counts nothing and breaks nothing.
    missionsScript::missionNumber = 7;
    Touch("Coin", "Coin");
    missionsScript::powerUpIndexes.clear();
    Touch("Coin", "Coin");
    EXPECT_EQ(missions->currentCount, 9);
    EXPECT_EQ(hud->Coins, 4);
}

// A row that "ends" keeps later rows from seeing the contact. The probe is a pickup that is also
// named "SwimTrigger", the last row: when reached it pushes the object back 200 and switches the
// track to segment 15.
TEST_F(PickupsTest, EndingRowsSkipTheRestOfTheTable) {
    struct Case {
        const char* tag;
        bool missionsOn, boosting;
        float pushedBack;  // by the pickup and the last row together
        bool lastRowReached;
    };
    const std::vector<Case> cases{
        {"Coin", false, false, 0.f, false},    {"Coin", true, false, 200.f, true},
        {"Hat", false, false, 200.f, false},   {"Hat", true, false, 400.f, true},
        {"Key", false, false, 200.f, false},   {"Booster", false, true, 0.f, false},
        {"Fruit", false, false, 200.f, false}, {"CoinDoubler", false, false, 400.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.missionsOn ? ", missions on" : "") +
                     (c.boosting ? ", boosting" : ""));
        missionsScript::missionsEnabled = c.missionsOn;
        PlyerMStright::boosterEnabled = c.boosting;
        LoopTrackCs::randomTheme = 3;
        builder->isSpecialTheme = false;
        GameObject* probe = Touch("SwimTrigger", c.tag);
        EXPECT_NEAR(1000.f - probe->transform().position().z, c.pushedBack, 1e-3f);
        EXPECT_EQ(LoopTrackCs::randomTheme == 15, c.lastRowReached);
        EXPECT_EQ(builder->isSpecialTheme, c.lastRowReached);
    }
    PlyerMStright::boosterEnabled = false;
}

TEST_F(PickupsTest, KeysAlwaysAddToTheStore) {
    PlayerPrefs::SetInt("Keys", 3);
    GameObject* key = Touch("Key", "Key");
    EXPECT_EQ(PlayerPrefs::GetInt("Keys", 0), 4);
    EXPECT_NEAR(key->transform().position().z, 800.f, 1e-3f);
    MissionFor("Key");
    Touch("Key", "Key");
    EXPECT_EQ(PlayerPrefs::GetInt("Keys", 0), 5);
    EXPECT_EQ(missions->currentCount, 9);
}

// At the top of the 32-bit range a pickup keeps the count there instead of wrapping negative.
TEST_F(PickupsTest, CountsStopAtTheLargestValue) {
    constexpr int kMax = std::numeric_limits<int>::max();
    PlayerPrefs::SetInt("Keys", kMax - 1);
    Touch("Key", "Key");
    EXPECT_EQ(PlayerPrefs::GetInt("Keys", 0), kMax);
    Touch("Key", "Key");
    EXPECT_EQ(PlayerPrefs::GetInt("Keys", 0), kMax);

    MissionFor("Hat");
    PlayerPrefs::SetInt("hats", kMax);
    Touch("Hat", "Hat");
    EXPECT_EQ(PlayerPrefs::GetInt("hats", 0), kMax);

    hud->Coins = kMax - 500;
    Touch("Mysterybox", "Mysterybox");
    EXPECT_EQ(hud->Coins, kMax);
    Touch("Coin", "Coin");
    EXPECT_EQ(hud->Coins, kMax);
    EXPECT_EQ(TextOf(hud->coinsTxt), std::to_string(kMax));
}

TEST_F(PickupsTest, MagnetLastsEightSecondsFromTheLatestPickup) {
    camera->magnetIcon->transform().setPosition({4, 9, 300});
    Touch("Magnet", "Magnet");
    EXPECT_TRUE(PlyerMStright::magnetEnabled);
    Seconds(4.f);
    Touch("Magnet", "Magnet");  // its own eight seconds: the first pick-up's timer is dropped
    Seconds(7.9f);
    EXPECT_TRUE(PlyerMStright::magnetEnabled);
    EXPECT_NE(camera->magnetIcon->transform().position(), Vector3(0, 0, 0));
    Seconds(0.2f);
    EXPECT_FALSE(PlyerMStright::magnetEnabled);
    EXPECT_EQ(camera->magnetIcon->transform().position(), Vector3(0, 0, 0));
}

TEST_F(PickupsTest, LetterPlaysTheMissionEffectForThreeSeconds) {
    // Letters lie on the track only in a missions run, where the panel is on.
    missionsScript::missionsEnabled = true;
    missions->gameObject().SetActive(true);
    missions->letterCollectEffect = GameObject::Create("LetterEffect");
    missions->letterCollectEffect->SetActive(false);
    Touch("A", "alpha");
    EXPECT_TRUE(missions->letterCollectEffect->activeSelf());
    Seconds(2.9f);
    EXPECT_TRUE(missions->letterCollectEffect->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(missions->letterCollectEffect->activeSelf());
}

}  // namespace
