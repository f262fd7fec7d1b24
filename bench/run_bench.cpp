// Cost of a headless run: one whole frame of the run scene (logic, physics, tweens, sound
// bookkeeping and the null renderer; nothing is drawn) with the autoplay bot playing on the full
// track (coins, pickups, power-ups, crates, ramps, springs, pits, water, doors, sweeping barriers,
// the roaming obstacle), and the speed of the simulation against real time.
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
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiLayer.h"
#include "frontend/MenuPage.h"
#include "missions/missionsScript.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "run/Gui_PlayArea.h"
#include "run/LoopTrackCs.h"
#include "run/runner/PlyerMStright.h"
#include "scenes/run/Characters.h"
#include "scenes/run/RunScenes.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A headless engine running "Game_Single_New" with the bot, its own preference store, warmed up
// past the start so the chain is in full swing.
struct HeadlessRun {
    // The store's file, removed when the run ends. Declared before the store so that it goes
    // after it: the store saves its unsaved changes when it is destroyed.
    struct RemovedAtEnd {
        std::filesystem::path path;
        ~RemovedAtEnd() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    };
    RemovedAtEnd prefsFile{std::filesystem::temp_directory_path() /
                           ("lanerush-bench-" + std::to_string(::getpid()) + ".prefs")};
    platform::PreferenceStore store{prefsFile.path};
    platform::PlayerPrefsInstaller installed{store};
    engine::Engine eng{Config()};
    std::unique_ptr<bots::AutoplayBot> bot;

    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.headless = true;
        c.seed = 11;
        return c;
    }
    explicit HeadlessRun(float warmUpSeconds) {
        engine::ResetAllClassState();
        eng.AddSubsystem<engine::PhysicsWorld>();
        eng.AddSubsystem<engine::TweenSystem>();
        eng.AddSubsystem<engine::AudioSystem>(engine::AudioOutput::Silent);
        engine::UiLayer::Install(eng.AddSubsystem<engine::Renderer>());
        scenes::run::RegisterCharacterTemplates(eng.resources());
        scenes::run::RegisterRunScenes(eng.scenes());
        eng.LoadSceneNow(scenes::run::kSingleRunScene);
        bot = bots::InstallAutoplay(eng);
        for (int i = 0; i < static_cast<int>(warmUpSeconds / kFrame); ++i) eng.RunFrame(kFrame);
    }
    ~HeadlessRun() {
        bot.reset();
        eng.Shutdown();
    }
};

// One frame at the top speed, 2 minutes into a run.
void BM_RunFrame(benchmark::State& state) {
    HeadlessRun run(120.f);
    for (auto _ : state) run.eng.RunFrame(kFrame);
    state.counters["deaths"] = run.bot->stats().deaths;
    if (auto* r = PlyerMStright::playerStraight.get()) state.counters["speed"] = r->PlayerVelocity;
    if (const auto* tally = run.bot->tally()) state.counters["coins"] = tally->count("Coin");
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

}  // namespace

BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimulationSpeed)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
