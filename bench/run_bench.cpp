// Cost of a headless run: one whole frame of the run scene (logic, physics, tweens, sound
// bookkeeping and the null renderer; nothing is drawn) with the autoplay bot playing on the full
// track (coins, pickups, power-ups, crates, ramps, springs, pits, water, doors, sweeping barriers,
// the roaming obstacle); the same with three more runners beside the player; the speed of the
// simulation against real time; and building the run scene.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bots/Autoplay.h"
#include "bots/PickupTally.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiLayer.h"
#include "frontend/MenuPage.h"
#include "missions/missionsScript.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "race/GhostReplay.h"
#include "race/GhostRun.h"
#include "race/PelkMultiManager.h"
#include "run/Gui_PlayArea.h"
#include "run/Lanes.h"
#include "run/Layers.h"
#include "run/LoopTrackCs.h"
#include "run/runner/PlyerMStright.h"
#include "scenes/run/Build.h"
#include "scenes/run/Characters.h"
#include "scenes/run/RunScenes.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A headless engine with the run scenes registered and its own preference store; no scene yet.
struct HeadlessEngine {
    // Removed after the store, which saves what is left when it goes: declared before it.
    struct TempFile {
        std::filesystem::path path;
        ~TempFile() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    };
    static std::filesystem::path BenchFile(const char* suffix) {
        return std::filesystem::temp_directory_path() /
               ("lanerush-bench-" + std::to_string(::getpid()) + suffix);
    }
    TempFile prefsFile{BenchFile(".prefs")};
    platform::PreferenceStore store{prefsFile.path};
    platform::PlayerPrefsInstaller installed{store};
    // A ghost for the race: a move every second, alternating lanes and jumps.
    TempFile ghostFile{BenchFile(".ghost")};
    bool ghostWritten = WriteGhost(ghostFile.path);
    engine::Engine eng{Config()};

    static bool WriteGhost(const std::filesystem::path& path) {
        race::GhostRun ghost;
        ghost.character = "Player4";
        for (std::uint64_t step = 50; step < 5000; step += 50)
            ghost.moves.push_back({step, "1323"[(step / 50) % 4]});
        std::string error;
        return race::SaveGhost(path, ghost, error);
    }
    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.headless = true;
        c.seed = 11;
        return c;
    }
    HeadlessEngine() {
        engine::ResetAllClassState();
        eng.AddSubsystem<engine::PhysicsWorld>();
        eng.AddSubsystem<engine::TweenSystem>();
        eng.AddSubsystem<engine::AudioSystem>(engine::AudioOutput::Silent);
        engine::UiLayer::Install(eng.AddSubsystem<engine::Renderer>());
        scenes::run::RegisterCharacterTemplates(eng.resources());
        scenes::run::RegisterRunScenes(eng.scenes());
        race::GhostReplay::ghostFile = ghostFile.path.string();
    }
    ~HeadlessEngine() { eng.Shutdown(); }
};

// A run scene ("Game_Single_New" unless told) with the bot, warmed up past the start so the
// chain is in full swing.
struct HeadlessRun : HeadlessEngine {
    std::unique_ptr<bots::AutoplayBot> bot;

    explicit HeadlessRun(float warmUpSeconds, const char* scene = scenes::run::kSingleRunScene);
    ~HeadlessRun() { bot.reset(); }
};

HeadlessRun::HeadlessRun(float warmUpSeconds, const char* scene) {
    eng.LoadSceneNow(scene);
    bot = bots::InstallAutoplay(eng);
    for (int i = 0; i < static_cast<int>(warmUpSeconds / kFrame); ++i) eng.RunFrame(kFrame);
}

// One frame at the top speed, 2 minutes into a run.
void BM_RunFrame(benchmark::State& state) {
    HeadlessRun run(120.f);
    for (auto _ : state) run.eng.RunFrame(kFrame);
    state.counters["deaths"] = run.bot->stats().deaths;
    if (auto* r = PlyerMStright::playerStraight.get()) state.counters["speed"] = r->PlayerVelocity;
    if (const auto* tally = run.bot->tally()) state.counters["coins"] = tally->count("Coin");
}

// One frame of the race 20 s after "GO": the player, three AI runners with their sensors and a
// ghost on the track.
void BM_RaceFrame(benchmark::State& state) {
    HeadlessRun run(24.f, scenes::run::kRaceScene);
    for (auto _ : state) run.eng.RunFrame(kFrame);
    if (auto* m = PelkMultiManager::mee.get())
        state.counters["racers"] = static_cast<double>(m->allPlayersDict.size());
}

// A minute of game time per iteration; "x_realtime" is game seconds per real second.
void BM_SimulationSpeed(benchmark::State& state) {
    HeadlessRun run(1.f);
    double real = 0, game = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 60 * 60; ++i) run.eng.RunFrame(kFrame);
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        game += 60.0;
    }
    state.counters["x_realtime"] = game / real;
    state.counters["deaths"] = run.bot->stats().deaths;
    if (const auto* tally = run.bot->tally()) {
        state.counters["coins"] = tally->count("Coin");
        state.counters["powerUps"] =
            tally->count("Booster") + tally->count("Magnet") + tally->count("CoinDoubler");
    }
}

// Building "Game_Single_New" headless, from a fresh engine each time (the first frame not
// included). Run alone (--benchmark_filter=BM_LoadRunScene/first) in a fresh process, the single
// iteration of "first" is the load a player waits for at start-up, with nothing made before it.
void BM_LoadRunScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<HeadlessEngine>();
        state.ResumeTiming();
        run->eng.LoadSceneNow(scenes::run::kSingleRunScene);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_LoadRunScene)
    ->Name("BM_LoadRunScene/first")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRunScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimulationSpeed)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
