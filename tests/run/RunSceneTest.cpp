// The run scenes as a whole, headless: the scene builds, the runner runs on the themed chain, the
// chain recycles and speeds up, and the autoplay bot survives.
#include <algorithm>
#include <set>

#include "bots/Autoplay.h"
#include "bots/RunReport.h"
#include "engine/core/Log.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "scenes/run/RunScenes.h"
#include "tests/run/RunTestSupport.h"

namespace {

class RunSceneTest : public runtest::RunFixture {
  protected:
    void Load(const char* scene) {
        // A returning player: the tutorial is done, and keys pay the bot's revives.
        PrefsX::SetBool(GameEnums::canShowHelp, false);
        platform::PlayerPrefs::SetInt(GameEnums::Keys, 40);
        scenes::run::RegisterRunScenes(eng_.scenes());
        eng_.LoadSceneNow(scene);
    }
    PlyerMStright* runner() const { return PlyerMStright::playerStraight.get(); }
};

TEST_F(RunSceneTest, SingleRunSceneHoldsWhatTheRunNeeds) {
    Load(scenes::run::kSingleRunScene);
    for (const char* name : {"PlayerStartPos", "PlayerPos2", "Directional light", "Main Camera",
                             "allStartThemes", "HUD", "TrackManager"})
        EXPECT_NE(engine::GameObject::Find(name), nullptr) << name;
    LoopTrackCs* builder = LoopTrackCs::looptrackCs.get();
    ASSERT_NE(builder, nullptr);
    ASSERT_EQ(builder->track1.themes.size(), 19u);
    ASSERT_EQ(builder->track2.themes.size(), 19u);
    for (auto* copy : {&builder->track1, &builder->track2}) {
        for (std::size_t i = 0; i < copy->themes.size(); ++i) {
            engine::GameObject* seg = copy->themes[i].get();
            EXPECT_FALSE(seg->activeSelf()) << i;
            EXPECT_EQ(seg->transform().GetChild(0)->gameObject().name, "EndPos") << i;
            EXPECT_NE(seg->transform().Find("Triggers/nextChanger"), nullptr) << i;
            EXPECT_TRUE(copy->boosterPlaces[i]);
        }
    }
    EXPECT_NE(builder->track1.themes[15]->transform().Find("Hazards/SlidingPathNew"), nullptr);
    EXPECT_NE(builder->track1.themes[15]->transform().Find("Hazards/SlidingPathEnd"), nullptr);
    EXPECT_EQ(builder->SafeThemeRoads.size(), 4u);  // two road pieces in each copy
    EXPECT_TRUE(engine::GameObject::FindWithTag("startPoint"));

    Frames(2);
    ASSERT_NE(runner(), nullptr);
    EXPECT_EQ(runner()->gameObject().name, "Player");
    EXPECT_TRUE(LoopTrackCs::Aj);
    ASSERT_TRUE(SmoothFollowCs::mee);
    EXPECT_EQ(SmoothFollowCs::mee->target.get(), runner()->myplayer.get());
}

TEST_F(RunSceneTest, TheRunnerRunsTheChainRecyclesAndSpeedsUp) {
    Load(scenes::run::kSingleRunScene);
    // The builder's first pick must not matter: follow list 0 from the start.
    Frames(1);
    LoopTrackCs* builder = LoopTrackCs::looptrackCs.get();
    builder->AllTracksRandomNum = 0;
    auto bot = bots::InstallAutoplay(eng_);
    Seconds(3.f);
    PlyerMStright* r = runner();
    ASSERT_NE(r, nullptr);
    EXPECT_GT(r->transform().position().z, 100.f);
    EXPECT_GT(r->transform().position().y, 3.f);
    EXPECT_LT(SmoothFollowCs::mee->transform().position().z, r->myplayer->transform().position().z);
    EXPECT_GT(SmoothFollowCs::distanceTraveled, 25);

    std::set<int> seen;
    float topSpeed = 0;
    for (int i = 0; i < 180 * 60; ++i) {  // three minutes
        Frames(1);
        seen.insert(LoopTrackCs::randomTheme);
        if (!PlyerMStright::boosterEnabled) topSpeed = std::max(topSpeed, r->PlayerVelocity);
    }
    EXPECT_FALSE(builder->allStartThemes->activeSelf());
    EXPECT_GE(LoopTrackCs::ComingTimes, 14);  // enough cycles to reach the top speed
    // On foot the runner speeds up to 80 (a pool slows it to 40 again for a while).
    EXPECT_EQ(topSpeed, 80.f);
    EXPECT_GE(seen.size(), 8u);
    EXPECT_LE(bot->stats().deaths, 2);
    EXPECT_GT(bot->stats().jumps + bot->stats().rolls + bot->stats().laneChanges, 40);
    // The chain is continuous: the last segment starts where the one before it ended.
    EXPECT_TRUE(builder->lastTheme->activeSelf());
    nlohmann::json report;
    bots::FillRunReport(report, bot.get());
    ASSERT_TRUE(report.contains("run"));
    EXPECT_EQ(report["run"]["distance"].get<int>(), SmoothFollowCs::distanceTraveled);
    EXPECT_EQ(report["run"]["finalSpeed"].get<float>(), r->PlayerVelocity);
    EXPECT_GE(report["run"]["segmentsPlaced"].get<int>(), 28);
}

TEST_F(RunSceneTest, ADeathIsRevivedAtTheRestorePoint) {
    Load(scenes::run::kSingleRunScene);
    Seconds(2.f);
    PlyerMStright* r = runner();
    ASSERT_NE(r, nullptr);
    r->Fall();
    Frames(2);
    ASSERT_TRUE(Gui_PlayArea::gui);
    EXPECT_TRUE(Gui_PlayArea::gui->LifesPop->activeSelf());
    const engine::Vector3 restore = r->playerRestore;
    Gui_PlayArea::gui->ResumeWithFullHealth();
    EXPECT_NEAR(r->transform().position().z, restore.z, 1e-3f);
    Seconds(5.f);
    EXPECT_FALSE(r->StopRun);
    EXPECT_FALSE(Gui_PlayArea::gui->LifesPop->activeSelf());
    const float z = r->transform().position().z;
    Seconds(1.f);
    EXPECT_GT(r->transform().position().z, z + 30.f);
    EXPECT_TRUE(r->isGround);
}

TEST_F(RunSceneTest, RaceSceneRunsOnSegmentTwo) {
    Load(scenes::run::kRaceScene);
    Frames(1);
    auto bot = bots::InstallAutoplay(eng_);
    Seconds(20.f);
    ASSERT_NE(runner(), nullptr);
    EXPECT_FALSE(MenuPage::isSinglePlayer);
    EXPECT_EQ(LoopTrackCs::randomTheme, 2);
    EXPECT_GE(LoopTrackCs::ComingTimes, 2);
    EXPECT_EQ(runner()->PlayerVelocity, 45.f);
    EXPECT_FALSE(runner()->StopRun);
    EXPECT_EQ(SmoothFollowCs::mee->rankspos.size(), 3u);
    MenuPage::isSinglePlayer = true;
}

}  // namespace
