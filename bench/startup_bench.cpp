// Start-up in a window: from creating the engine (window, GL context, audio output, subsystems, the
// scenes registered) to the first frame presented (its swap), for the default scene (build index 0)
// and for the run scene ("Game_Single_New") started directly. Teardown is not counted, nor the
// end of the first frame after its present (after_ms).
//
// Needs a display (Xvfb does: xvfb-run -a -s "-screen 0 1280x720x24" ...); without one each case is
// skipped with an error. Audio goes to the default OpenAL output, as the game's does; where no
// device opens, OpenAL Soft's file driver stands in (ALSOFT_DRIVERS=wave with a config naming the
// file), so the sound is made as on a machine with speakers. The sound cache is kept in a folder of
// this process's own, removed at the end, so every case starts with an empty cache (the first
// start on a machine) and the user's cache is never touched.
//
// Media made once per process (the game's sounds) would make only the first iteration pay for
// them: run each case alone, in a fresh process, with --benchmark_filter=... (see
// docs/benchmarks.md), and repeat the process to get a spread.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/interaction/PointerPress.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiLayer.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "scenes/Scenes.h"
#include "scenes/run/Prefetch.h"
#include "scenes/run/RunScenes.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own for the data and the sound cache, removed at exit.
struct ScratchFolder {
    fs::path path = fs::temp_directory_path() / ("lanerush-startup-" + std::to_string(::getpid()));
    ScratchFolder() {
        fs::create_directories(path / "data");
        ::setenv("XDG_CACHE_HOME", (path / "cache").c_str(), 1);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

ScratchFolder& Scratch() {
    static ScratchFolder folder;
    return folder;
}

// The executable's set-up, windowed: preferences, app services, engine, window and subsystems.
struct WindowedGame {
    platform::PreferenceStore store{Scratch().path / "data" / "prefs.json"};
    platform::PlayerPrefsInstaller installed{store};
    platform::ApplicationServices services{Scratch().path / "data", platform::Settings{},
                                           std::make_unique<platform::RecordingLinkOpener>()};
    engine::Engine eng{Config()};
    // As the executable: the run's memory and painted content are made beside the window's set-up.
    engine::BackgroundJobs prefetch{scenes::run::RunContentJobs()};
    engine::BackgroundJobs memory{std::vector{scenes::run::RunMemoryJob()}};
    bool windowed = false;

    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.headless = false;
        c.seed = 11;
        return c;
    }
    WindowedGame() {
        engine::ResetAllClassState();
        std::string error;
        auto window = engine::SdlWindow::Create({.title = "Lane Rush"}, error);
        windowed = window != nullptr;
        if (windowed) eng.SetWindow(std::move(window));
        eng.AddSubsystem<engine::PhysicsWorld>();
        eng.AddSubsystem<engine::TweenSystem>();
        eng.AddSubsystem<engine::AudioSystem>(engine::AudioOutput::Device);
        engine::UiLayer::Install(eng.AddSubsystem<engine::Renderer>(
            windowed ? engine::RenderBackendKind::Window : engine::RenderBackendKind::Null));
        eng.AddSubsystem<engine::PointerPress>();
        scenes::RegisterAll(eng);
    }
    ~WindowedGame() { eng.Shutdown(); }
};

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void FirstFrame(benchmark::State& state, const char* scene) {
    for (auto _ : state) {
        const auto start = Clock::now();
        auto game = std::make_unique<WindowedGame>();
        if (!game->windowed) {
            state.SkipWithError("no window could be opened (no display?)");
            break;
        }
        const auto made = Clock::now();
        if (scene)
            game->eng.LoadSceneNow(scene);
        else
            game->eng.LoadSceneNow(0);
        const auto loaded = Clock::now();
        game->eng.RunFrame(1.f / 60.f);  // draws and presents
        const auto done = Clock::now();
        // Shown at its present; what the frame does after it (its destroys, say) is the next
        // frame's wait, as the game's frame times count it.
        const auto shown = game->eng.presentedAt().value_or(done);
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        // Where the time went: setting up, loading the scene, its first frame up to its present,
        // and the frame's end after it.
        state.counters["setup_ms"] = Ms(made - start);
        state.counters["load_ms"] = Ms(loaded - made);
        state.counters["frame_ms"] = Ms(shown - loaded);
        state.counters["after_ms"] = Ms(done - shown);
        state.counters["silent"] = game->eng.GetSubsystem<engine::AudioSystem>()->silent() ? 1 : 0;
        game.reset();
    }
}

void BM_FirstFrameDefaultScene(benchmark::State& state) {
    FirstFrame(state, nullptr);
}
void BM_FirstFrameRunScene(benchmark::State& state) {
    FirstFrame(state, scenes::run::kSingleRunScene);
}

}  // namespace

BENCHMARK(BM_FirstFrameDefaultScene)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_FirstFrameRunScene)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK_MAIN();
