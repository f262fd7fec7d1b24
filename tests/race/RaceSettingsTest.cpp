// The two ways a player shapes the computer runners from outside the game: the setting that puts
// AI runners beside a single-player run, and the `--ghost FILE` flag that races a given ghost.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Application.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "race/AIPlayerController.h"
#include "race/GhostRun.h"
#include "scenes/run/RunScenes.h"
#include "tests/platform/TempFolder.h"
#include "tests/run/RunTestSupport.h"

namespace {

// --- race.singlePlayerAiRunners ----------------------------------------------------------------

class SinglePlayerAiRunners : public runtest::RunFixture {
  protected:
    SinglePlayerAiRunners() { scenes::run::RegisterRunScenes(eng_.scenes()); }

    // A single-player run built with the setting at `value` (nothing: the setting is absent).
    std::vector<AIPlayerController*> Run(std::optional<int> value) {
        nlohmann::json settings = nlohmann::json::object();
        if (value) settings["race.singlePlayerAiRunners"] = *value;
        services_.emplace(folder_.path(), platform::Settings(settings), nullptr);
        PrefsX::SetBool(GameEnums::canShowHelp, false);  // no tutorial to hold the run
        eng_.LoadSceneNow(scenes::run::kSingleRunScene);
        Frames(2);
        return engine::FindObjectsOfType<AIPlayerController>();
    }

    platformtest::TempFolder folder_;
    std::optional<platform::ApplicationServices> services_;
};

TEST_F(SinglePlayerAiRunners, TheSettingPlacesThatManyRunnersWhoRunAtOnceAtTheirOwnPace) {
    struct Case {
        std::optional<int> value;
        std::size_t runners;
    } const cases[] = {{std::nullopt, 0}, {0, 0}, {1, 1}, {3, 3}, {9, 6}, {-2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? std::to_string(*c.value) : "absent");
        const auto runners = Run(c.value);
        ASSERT_EQ(runners.size(), c.runners);
        std::vector<float> startZ;
        for (const AIPlayerController* ai : runners) {
            EXPECT_FALSE(ai->StopRun);  // no countdown outside a race
            startZ.push_back(ai->transform().position().z);
        }
        const float playerSpeed = PlyerMStright::playerStraight->PlayerVelocity;
        Seconds(2.f);
        for (std::size_t i = 0; i < runners.size(); ++i) {
            const AIPlayerController* ai = runners[i];
            EXPECT_GT(ai->transform().position().z, startZ[i] + 40.f) << i;
            // Near the player's speed, and no catch-up however the field spreads.
            EXPECT_NEAR(ai->PlayerVelocity, playerSpeed, 1.5f) << i;
        }
        ASSERT_TRUE(PelkMultiManager::mee == nullptr ||
                    PelkMultiManager::mee->allPlayersDict.empty());  // no race registry
        engine::ResetAllClassState();
    }
}

// --- --ghost FILE ------------------------------------------------------------------------------

namespace fs = std::filesystem;

race::GhostRun Ghost(const std::string& character) {
    race::GhostRun run;
    run.seed = 1;
    run.character = character;
    run.distance = 40.f;
    run.moves = {{60, '1'}, {120, '2'}};
    return run;
}

// One headless race of `frames` frames; the report's racers.
nlohmann::json Race(const fs::path& data, const fs::path& report, const std::string& ghostFlag) {
    const fs::path exe = fs::path(LANERUSH_BINARY_DIR) / "lanerush";
    const std::string command = exe.string() + " --headless --scene Game --seed 1 --frames 500" +
                                " --data-dir " + data.string() + " --report " + report.string() +
                                ghostFlag + " > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return nullptr;
    std::ifstream in(report);
    const auto j = nlohmann::json::parse(in, nullptr, false);
    return j.is_discarded() ? nlohmann::json() : j["race"]["racers"];
}

TEST(GhostFlag, TheGivenGhostRacesInsteadOfTheKeptOneAndADamagedOneIsSetAside) {
    const platformtest::TempFolder folder;
    const fs::path data = folder / "data";
    fs::create_directories(data);
    std::string error;
    ASSERT_TRUE(race::SaveGhost(data / "ghost.json", Ghost("Player5"), error)) << error;
    ASSERT_TRUE(race::SaveGhost(folder / "given.json", Ghost("Player3"), error)) << error;
    std::ofstream(folder / "torn.json") << R"({"kind":"lanerush-ghost","vers)";

    struct Case {
        const char* what;
        std::string flag;
        const char* ghostCharacter;  // nullptr: no ghost in the race
    } const cases[] = {
        {"the kept ghost", "", "Player5"},
        {"a given ghost", " --ghost " + (folder / "given.json").string(), "Player3"},
        {"a damaged given ghost", " --ghost " + (folder / "torn.json").string(), nullptr},
        {"a missing given ghost", " --ghost " + (folder / "none.json").string(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const nlohmann::json racers = Race(data, folder / "report.json", c.flag);
        ASSERT_TRUE(racers.is_array());
        std::optional<nlohmann::json> ghost;
        for (const auto& r : racers)
            if (r["id"] == "Ghost") ghost = r;
        EXPECT_EQ(racers.size(), c.ghostCharacter ? 5u : 4u);
        ASSERT_EQ(ghost.has_value(), c.ghostCharacter != nullptr);
        if (ghost) {
            EXPECT_EQ((*ghost)["character"], c.ghostCharacter);
            EXPECT_GT((*ghost)["distance"].get<float>(), 10.f);  // it ran
        }
    }
    EXPECT_TRUE(fs::exists(folder / "torn.json.bad"));  // set aside, the race ran on
    EXPECT_FALSE(fs::exists(folder / "torn.json"));
    EXPECT_TRUE(fs::exists(data / "ghost.json"));  // a given ghost never touches the kept one
    EXPECT_EQ(race::LoadGhost(data / "ghost.json")->character, "Player5");
}

}  // namespace
