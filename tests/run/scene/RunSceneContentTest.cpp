// The run scenes' content, headless: every segment carries the tagged objects its contacts and
// track objects need, the characters carry the runner's probe and "Player" body, the autoplay bot
// collects coins and power-ups on the full track and survives, and the race's finish line ends the
// race.
#include <map>
#include <set>
#include <string>

#include "bots/Autoplay.h"
#include "bots/PickupTally.h"
#include "bots/RunReport.h"
#include "engine/physics/Rigidbody.h"
#include "missions/missionsScript.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "run/Layers.h"
#include "run/trackobjects/DoorObj.h"
#include "run/trackobjects/KillObjTrigger.h"
#include "run/trackobjects/MovingObstacle.h"
#include "run/trackobjects/Obstacle.h"
#include "run/trackobjects/RoatatCoinSet.h"
#include "run/trackobjects/jumpingObject.h"
#include "scenes/run/RunScenes.h"
#include "scenes/run/Segments.h"
#include "tests/run/RunTestSupport.h"

namespace {

using engine::GameObject;

// Tags and object names found under a segment, with their counts.
struct Census {
    std::map<std::string, int> tags, names;
    std::set<std::string> behaviours;

    void Take(const engine::Transform& t) {
        const GameObject& o = t.gameObject();
        ++tags[o.tag];
        ++names[o.name];
        if (o.GetComponent<DoorObj>()) behaviours.insert("DoorObj");
        if (o.GetComponent<MovingObstacle>()) behaviours.insert("MovingObstacle");
        if (o.GetComponent<jumpingObject>()) behaviours.insert("jumpingObject");
        if (o.GetComponent<RoatatCoinSet>()) behaviours.insert("RoatatCoinSet");
        for (const engine::Transform* c : t.children()) Take(*c);
    }
    int tag(const char* t) const { return tags.contains(t) ? tags.at(t) : 0; }
    int name(const char* n) const { return names.contains(n) ? names.at(n) : 0; }
};

class RunSceneContentTest : public runtest::RunFixture {
  protected:
    void Load(const char* scene) {
        // A returning player: the tutorial is done, and keys pay the bot's revives.
        PrefsX::SetBool(GameEnums::canShowHelp, false);
        platform::PlayerPrefs::SetInt(GameEnums::Keys, 40);
        scenes::run::RegisterRunScenes(eng_.scenes());
        eng_.LoadSceneNow(scene);
        Frames(1);
    }
    static Census Count(const GameObject* root) {
        Census c;
        c.Take(root->transform());
        return c;
    }
    PlyerMStright* runner() const { return PlyerMStright::playerStraight.get(); }
};

TEST_F(RunSceneContentTest, EverySegmentCarriesWhatItsContactsNeed) {
    Load(scenes::run::kSingleRunScene);
    LoopTrackCs* builder = LoopTrackCs::looptrackCs.get();
    ASSERT_NE(builder, nullptr);
    const std::set<std::string> items{"Hat",    "Fruit", "Ball", "Umbrella",
                                      "Trophy", "Dice",  "Star", "Mysterybox"};
    Census all;
    for (int i = 0; i < 19; ++i) {
        const Census c = Count(builder->track1.themes[static_cast<std::size_t>(i)].get());
        SCOPED_TRACE("segment " + std::to_string(i));
        // Both copies are laid out alike.
        EXPECT_EQ(Count(builder->track2.themes[static_cast<std::size_t>(i)].get()).tags, c.tags);
        EXPECT_GE(c.tag("Coin"), 12);
        EXPECT_GE(c.tag("Wood"), 1);  // the roaming obstacle's zone
        if (i == scenes::run::kFlightSegment) continue;
        int itemCount = 0;
        for (const auto& item : items) itemCount += c.tag(item.c_str());
        if (i != scenes::run::kWaterSlideSegment) {
            EXPECT_EQ(itemCount, 1);
            // Three rows of hazards: obstacles, bars, crates, pits or deep water.
            EXPECT_GE(c.tag("Obstacle") + c.tag("SlideObstacle") + c.name("Box005") +
                          c.name("MyFloor") + c.tag("Fluid"),
                      3);
        }
        for (const auto& [tag, n] : c.tags) all.tags[tag] += n;
        for (const auto& [name, n] : c.names) all.names[name] += n;
        all.behaviours.insert(c.behaviours.begin(), c.behaviours.end());
    }
    // The water park: deep water on its first piece; the slide, the pool's triggers and deep
    // water on its second.
    const Census park = Count(builder->track1.themes[14].get());
    const Census slide = Count(builder->track1.themes[15].get());
    EXPECT_GE(park.tag("Fluid"), 2);
    EXPECT_GE(slide.tag("Fluid"), 2);
    for (const char* name : {"SlidingPathNew", "SlidingPathEnd", "Swim", "SwimTrigger"})
        EXPECT_EQ(slide.name(name), 1) << name;
    EXPECT_GE(park.name("WaterCheck"), 1);  // coin rows laid over the water rescue themselves
    // Somewhere on the track: every kind of furniture and pickup.
    for (const char* name : {"Box005", "SpringObject", "MyFloor", "DOpener", "DCloser"})
        EXPECT_GE(all.name(name), 1) << name;
    for (const char* tag : {"Ramp", "Key", "Hat", "Fruit", "Ball", "Umbrella", "Trophy", "Dice",
                            "Star", "Mysterybox"})
        EXPECT_GE(all.tag(tag), 1) << tag;
    for (const char* b : {"DoorObj", "MovingObstacle", "jumpingObject", "RoatatCoinSet"})
        EXPECT_TRUE(all.behaviours.contains(b)) << b;

    // The flight segment's coins fly up with both copies.
    EXPECT_EQ(builder->SafeThemeCoins.size(), 6u);
    for (const auto& holder : builder->SafeThemeCoins)
        EXPECT_GE(holder->transform().childCount(), 20);
    // The power-ups the builder moves, booster first; the coin sound players.
    ASSERT_TRUE(missionsScript::mee);
    const auto& powerUps = missionsScript::mee->powerUps_NoMissions;
    ASSERT_EQ(powerUps.size(), 3u);
    EXPECT_EQ(powerUps[0]->tag, "Booster");
    EXPECT_EQ(powerUps[1]->tag, "Magnet");
    EXPECT_EQ(powerUps[2]->tag, "CoinDoubler");
    EXPECT_EQ(builder->CoinSoundPlayer.size(), 15u);
    // One roaming obstacle, on our lanes.
    auto* roamer = engine::FindObjectOfType<Obstacle>();
    ASSERT_NE(roamer, nullptr);
    EXPECT_EQ(roamer->coinPos, (std::array<float, 3>{11.f, 0.f, -11.f}));
    EXPECT_EQ(engine::FindObjectsOfType<Obstacle>().size(), 1u);
    // The HUD's power-up icons wait hidden.
    ASSERT_TRUE(Gui_PlayArea::gui);
    EXPECT_FALSE(Gui_PlayArea::gui->boosterIcon->activeSelf());
    EXPECT_FALSE(Gui_PlayArea::gui->CDoubleIcon->activeSelf());
    EXPECT_FALSE(Gui_PlayArea::gui->shieldIcon->activeSelf());
}

TEST_F(RunSceneContentTest, TheRunnersBodyIsThePlayerAndItsFeetAndProbeFollowItsLane) {
    run::SetRunCollisionMatrix();
    Road();
    PlyerMStright* r = Runner();
    Frames(130);  // past the start's idle
    EXPECT_EQ(r->myplayer->tag, "Player");
    ASSERT_TRUE(r->playerTube);
    EXPECT_FALSE(r->playerTube->activeSelf());
    engine::Transform* probe = r->transform().Find("KillProbe");
    ASSERT_NE(probe, nullptr);
    EXPECT_NE(probe->gameObject().GetComponent<KillObjTrigger>(), nullptr);
    auto* body = probe->gameObject().GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(probe->gameObject().layer, 0));

    r->RightTurn();
    Seconds(1.5f);
    EXPECT_NEAR(r->myplayer->transform().position().x, 11.f, 0.1f);
    EXPECT_NEAR(r->transform().Find("Feet")->position().x, 11.f, 0.1f);
    EXPECT_NEAR(probe->position().x, 11.f, 0.1f);
    EXPECT_TRUE(r->isGround);
}

TEST_F(RunSceneContentTest, AutoplayCollectsCoinsAndPowerUpsAndSurvives) {
    Load(scenes::run::kSingleRunScene);
    auto bot = bots::InstallAutoplay(eng_);
    Seconds(240.f);
    const bots::PickupTally* tally = bot->tally();
    ASSERT_NE(tally, nullptr);
    EXPECT_GT(tally->count("Coin"), 300);
    EXPECT_GE(tally->count("Booster") + tally->count("Magnet") + tally->count("CoinDoubler"), 1);
    EXPECT_LE(bot->stats().deaths, 2);
    ASSERT_TRUE(Gui_PlayArea::gui);
    EXPECT_GE(Gui_PlayArea::gui->Coins, tally->count("Coin"));  // a doubler or a box adds more

    nlohmann::json report;
    bots::FillRunReport(report, bot.get());
    EXPECT_EQ(report["run"]["pickups"]["Coin"].get<int>(), tally->count("Coin"));
    EXPECT_EQ(report["run"]["coins"].get<int>(), Gui_PlayArea::gui->Coins);
    EXPECT_GE(report["run"]["powerUps"].get<int>(), 1);
}

TEST_F(RunSceneContentTest, TheRaceFinishLineEndsTheRace) {
    Load(scenes::run::kRaceScene);
    GameObject* finish = GameObject::FindWithTag("TheEnd");
    ASSERT_NE(finish, nullptr);
    EXPECT_NEAR(finish->transform().position().z, scenes::run::kRaceFinishZ, 1e-3f);
    auto bot = bots::InstallAutoplay(eng_);
    Seconds(scenes::run::kRaceFinishZ / 45.f + 5.f);
    PlyerMStright* r = runner();
    ASSERT_NE(r, nullptr);
    // The first racer over the line ends the race for everyone, the player included.
    EXPECT_EQ(PelkMultiManager::MyGameState, PelkMultiManager::GameState::Finished);
    EXPECT_TRUE(r->StopRun);
    EXPECT_EQ(r->GetComponent<engine::Rigidbody>(), nullptr);  // out of physics after the finish
    ASSERT_TRUE(PelkMultiManager::mee);
    ASSERT_EQ(PelkMultiManager::mee->mRacerScore.size(), 1u);
    EXPECT_NEAR(PelkMultiManager::mee->mRacerScore.begin()->second.z,
                scenes::run::kRaceFinishZ * 0.1f, 1.f);
    const float z = r->transform().position().z;
    Seconds(1.f);
    EXPECT_NEAR(r->transform().position().z, z, 1e-3f);
    MenuPage::isSinglePlayer = true;
}

}  // namespace
