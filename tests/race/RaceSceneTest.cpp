// The race scene as a whole: built headless, run by the autoplay bot to its end, ranked, and run
// again against the ghost it kept. Also the ghost file's own rules.
#include <filesystem>
#include <fstream>

#include "bots/Autoplay.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/TextMesh.h"
#include "frontend/mute.h"
#include "missions/levelFail.h"
#include "platform/Application.h"
#include "platform/FileIO.h"
#include "race/AIPlayerController.h"
#include "race/GhostReplay.h"
#include "race/GhostRun.h"
#include "race/Opponent.h"
#include "race/RaceCountdown.h"
#include "race/RankingBoard.h"
#include "scenes/Scenes.h"
#include "tests/platform/TempFolder.h"
#include "tests/run/RunTestSupport.h"

namespace {

using GameState = PelkMultiManager::GameState;

// A saved ghost must read back unchanged, while a file that fails any check is moved out of the
// way so that it cannot be picked up again.
TEST(GhostFile, RoundTripsAndSetsDamagedOrForeignFilesAside) {
    platformtest::TempFolder folder;
    const auto path = folder / "ghost.json";
    race::GhostRun run;
    run.seed = 9;
    run.character = "Player11";
    run.distance = 123.5f;
    run.finishTime = 60.25f;
    // Two moves may share a number, as the pair at 3 does, but the numbers may not fall: the "out
    // of order" case below goes from 5 to 2 and is refused.
    run.moves = {{3, '1'}, {3, '3'}, {40, '4'}, {41, '2'}};
    std::string error;
    ASSERT_TRUE(race::SaveGhost(path, run, error)) << error;
    const auto back = race::LoadGhost(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->moves, run.moves);
    EXPECT_EQ(back->seed, 9u);
    EXPECT_EQ(back->character, "Player11");
    EXPECT_FLOAT_EQ(back->finishTime, 60.25f);

    const std::string good = race::ToJson(run);
    // Apart from the torn text these are valid JSON, so they exercise the loader's own checks on
    // kind, version, move code, order and character name.
    const std::pair<const char*, std::string> bad[] = {
        {"torn", good.substr(0, good.size() / 2)},
        {"foreign", R"({"kind":"save","version":1})"},
        {"newer version", R"({"kind":"lanerush-ghost","version":2})"},
        {"bad code", R"({"kind":"lanerush-ghost","version":1,"seed":1,"character":"Player1",)"
                     R"("distance":1,"finishTime":-1,"moves":[[1,"7"]]})"},
        {"out of order", R"({"kind":"lanerush-ghost","version":1,"seed":1,"character":"Player1",)"
                         R"("distance":1,"finishTime":-1,"moves":[[5,"1"],[2,"1"]]})"},
        {"odd character", R"({"kind":"lanerush-ghost","version":1,"seed":1,"character":"../x",)"
                          R"("distance":1,"finishTime":-1,"moves":[]})"},
    };
    for (const auto& [what, text] : bad) {
        SCOPED_TRACE(what);
        // The temporary stream closes at the end of this statement, so the text is fully written
        // before LoadGhost opens the file.
        std::ofstream(path) << text;
        engine::ScopedMemoryLog log;
        EXPECT_FALSE(race::LoadGhost(path));
        EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "racing without a ghost"));
        // From the second case on a ".bad" file is already there, and the damaged file must still
        // leave its path.
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_TRUE(std::filesystem::exists(folder / "ghost.json.bad"));
    }
    EXPECT_FALSE(race::LoadGhost(folder / "none.json"));  // missing: quietly no ghost
}

TEST(GhostFile, BetterRacesReplaceTheKeptOne) {
    auto run = [](float distance, float finish) {
        race::GhostRun r;
        r.distance = distance;
        r.finishTime = finish;
        return r;
    };
    // Any run beats having none. Otherwise the longer distance wins: 100 beats 90 and 80 does not.
    // At an equal 300 the lower finish time decides, so 59 beats 60 and 61 does not.
    struct Case {
        race::GhostRun candidate;
        std::optional<race::GhostRun> stored;
        bool beats;
    } const cases[] = {
        {run(10, -1), std::nullopt, true},   {run(100, -1), run(90, -1), true},
        {run(80, -1), run(90, -1), false},   {run(300, 60), run(290, -1), true},
        {run(300, 61), run(300, 60), false}, {run(300, 59), run(300, 60), true},
        {run(299, -1), run(300, 70), false},
    };
    for (const Case& c : cases) EXPECT_EQ(race::Beats(c.candidate, c.stored), c.beats);
}

class RaceScene : public runtest::RunFixture {
  protected:
    RaceScene() : services_(dataFolder_.path(), platform::Settings{}, nullptr) {
        scenes::RegisterAll(eng_);
    }

    // One race, played by the bot until the result page (where it would press "replay" and race
    // again) or for `frames` frames.
    nlohmann::json RunRace(int frames) {
        // Two races can run in one process, so leftovers of the first are cleared before the
        // second is built. The ghost file is on disk and survives this.
        engine::ResetAllClassState();
        // The same seed before each race gives both the same random sequence to start from.
        engine::Random::InitState(1);
        auto bot = bots::InstallAutoplay(eng_);
        eng_.LoadSceneNow("Game");
        for (int f = 0; f < frames && engine::SceneManager::GetActiveScene().name != "TryAgain";
             ++f)
            Frames(1);
        nlohmann::json report;
        // The bot is passed to the report, so it has to stay alive until this call is done.
        scenes::FillReport(report, bot.get());
        return report;
    }

    // Must stay declared before services_, which is built from its path. Members are destroyed in
    // reverse, so the folder also outlasts the services.
    platformtest::TempFolder dataFolder_;
    platform::ApplicationServices services_;
};

TEST_F(RaceScene, CountdownReleasesTheFieldAndTheFirstFinishRanksEveryRacer) {
    engine::ResetAllClassState();
    auto bot = bots::InstallAutoplay(eng_);  // the track grows ahead of the player only
    eng_.LoadSceneNow("Game");
    Frames(2);
    PelkMultiManager* manager = PelkMultiManager::mee.get();
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->allPlayersDict.size(), 4u);  // no ghost yet
    auto* countdown = engine::GameObject::Find("RaceUI")->GetComponent<race::RaceCountdown>();
    // Just over 2 s after the load the label must still read "2", and at just over 3.6 s the field
    // must be running. A change to the countdown's timing has to keep both points or move them
    // here.
    Seconds(2.f);  // "3", "2": nobody runs, the camera has not released the player
    EXPECT_EQ(TextOf(countdown->label), "2");
    for (auto& [id, r] : manager->allPlayersDict) EXPECT_TRUE(r->StopRun) << id;
    Seconds(1.6f);
    EXPECT_TRUE(countdown->released());
    for (auto& [id, r] : manager->allPlayersDict) EXPECT_FALSE(r->StopRun) << id;

    auto* board = engine::GameObject::Find("RaceUI")->GetComponent<race::RankingBoard>();
    // The state is polled once a second, for at most 90 seconds, so the finish can be almost a
    // second old when the loop ends.
    for (int s = 0; s < 90 && PelkMultiManager::MyGameState != GameState::Finished; ++s)
        Seconds(1.f);
    ASSERT_EQ(PelkMultiManager::MyGameState, GameState::Finished);
    // Gives the board time to notice the finish and fill its standings before they are read.
    Frames(2);
    ASSERT_EQ(board->standings().size(), 4u);
    EXPECT_TRUE(board->standings().front().finished);
    // Distances must not rise down the list, except after the first entry: a finisher at 300 may
    // stand above a racer at 310, so the first pair gets 1000 of slack.
    for (std::size_t i = 1; i < board->standings().size(); ++i)
        EXPECT_GE(board->standings()[i - 1].distance + (i == 1 ? 1000.f : 0.f),
                  board->standings()[i].distance);
    EXPECT_TRUE(mute::mute1);  // the podium
}

TEST_F(RaceScene, AHeadlessRaceFinishesAndItsGhostReplaysToTheRecordedDistance) {
    const nlohmann::json first = RunRace(6000);
    ASSERT_TRUE(first.contains("race"));
    EXPECT_TRUE(first["race"]["finished"].get<bool>());
    EXPECT_EQ(first["race"]["racers"].size(), 4u);
    bool aiFinished = false;
    // rfind with start 0 can match only at the very beginning, which makes this a test for ids
    // that begin with "AI".
    for (const auto& r : first["race"]["racers"])
        aiFinished |= r["finished"].get<bool>() && r["id"].get<std::string>().rfind("AI", 0) == 0;
    // Who wins is left open: either a computer runner finished or the player heads the list.
    EXPECT_TRUE(aiFinished || first["race"]["racers"][0]["id"] == "You");
    const auto kept = race::LoadGhost(race::GhostPath());
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->moves.empty());

    const nlohmann::json second = RunRace(6000);
    // The four racers of the first race, plus the ghost that race left behind.
    ASSERT_EQ(second["race"]["racers"].size(), 5u);
    for (const auto& r : second["race"]["racers"])
        if (r["id"] == "Ghost") {
            // The ghost file holds moves, not positions, so the distance comes from running them
            // again and may differ slightly from the recorded one.
            EXPECT_NEAR(r["distance"].get<float>(), kept->distance, 3.f);
        }
}

TEST_F(RaceScene, TheRankingLeadsToTheResultPageWhichPaysThisRaceOnce) {
    engine::ResetAllClassState();
    // Figures no race here would produce by chance. If this old run were paid again, the balance
    // below would be off by 999.
    levelFail::endedRun = {true, 999, 5000};  // the single-player run before, already paid
    platform::PlayerPrefs::SetInt("CoinsEarned", 100);
    auto bot = bots::InstallAutoplay(eng_);
    eng_.LoadSceneNow("Game");
    for (int s = 0; s < 90 && PelkMultiManager::MyGameState != GameState::Finished; ++s)
        Seconds(1.f);
    ASSERT_EQ(PelkMultiManager::MyGameState, GameState::Finished);
    bot.reset();  // the bot would press "replay" on the result page and race again
    Frames(2);
    // Both figures are read while the race scene is still loaded, before the result page takes its
    // place.
    const int raceCoins = Gui_PlayArea::gui->Coins;
    const int raceDistance = SmoothFollowCs::distanceTraveled;
    auto* board = engine::GameObject::Find("RaceUI")->GetComponent<race::RankingBoard>();
    // Half the delay and then a whole one probe at about 0.5 and 1.5 times resultDelay, so the
    // test follows the field's value. The board is read for the last time before the scene
    // changes.
    Seconds(board->resultDelay * 0.5f);  // the standings stay a while
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Game");
    Seconds(board->resultDelay);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "TryAgain");
    Frames(5);
    // One entry after several frames on the page means that neither the old run nor a repeat of
    // this one was paid.
    ASSERT_EQ(levelFail::paidRuns.size(), 1u);
    EXPECT_EQ(levelFail::paidRuns[0].run.coins, raceCoins);
    EXPECT_EQ(levelFail::paidRuns[0].run.distance, raceDistance);
    EXPECT_GT(raceDistance, 0);
    // The starting balance of 100 plus this race's coins, added exactly once.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("CoinsEarned"), 100 + raceCoins);
    EXPECT_EQ(engine::GameObject::Find("Title")->GetComponent<engine::TextMesh>()->text,
              "RACE OVER");
}

TEST_F(RaceScene, WaterStillKillsThePlayerWithComputerRunnersAround) {
    engine::ResetAllClassState();
    eng_.LoadSceneNow("Game");
    Frames(2);
    PlyerMStright* player = PlyerMStright::playerStraight.get();
    ASSERT_TRUE(player);
    // Lets the player run at once instead of waiting for the countdown.
    player->StopRun = false;
    // An AI runner's probe in the water: not the player's death.
    engine::GameObject* water = engine::GameObject::Create("Water");
    water->tag = "Fluid";
    water->layer = run::kWaterLayer;
    auto* box = water->AddComponent<engine::BoxCollider>();
    box->setIsTrigger(true);
    box->setSize({3, 3, 3});
    AIPlayerController* ai = nullptr;
    // Keeps the last runner found; any of them will do.
    for (auto* a : engine::FindObjectsOfType<AIPlayerController>()) ai = a;
    ASSERT_TRUE(ai);
    engine::Transform* probe = ai->transform().Find("KillProbe");
    ASSERT_TRUE(probe);
    // The probe is switched on here so that the water can meet it whatever state the scene left it
    // in.
    probe->gameObject().SetActive(true);
    water->transform().setPosition(probe->position());
    Frames(3);
    EXPECT_EQ(player->raceFalls, 0);
    // The player's own probe in the water: dead.
    water->transform().setPosition(player->transform().Find("KillProbe")->position());
    // The same water now counts as a fall, which shows that the trigger works and that the zero
    // above was not just a missed contact.
    Frames(3);
    EXPECT_EQ(player->raceFalls, 1);
}

}  // namespace
