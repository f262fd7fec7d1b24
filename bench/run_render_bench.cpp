// Drawing cost of the run: one whole frame of "Game_Single_New" at top speed (20 s into the run),
// the autoplay bot playing, drawn by the offscreen GL back end (EGL; Mesa's llvmpipe here, so the
// figure is CPU time of the engine and the software rasteriser together) at 1280 x 720 and
// 1920 x 1080, with every effect of the run on (gradient sky, lighting, the sun's shadows at the
// default quality, the soft patch under the runner, pickup bursts, trail, streaks). Goals: at most
// 8 ms and 12 ms per frame (real time: the rasteriser draws on threads of its own).
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "bots/Autoplay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiLayer.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "run/TrackThemes.h"
#include "run/runner/PlyerMStright.h"
#include "scenes/run/Characters.h"
#include "scenes/run/RunScenes.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

struct DrawnRun {
    struct TempFile {
        std::filesystem::path path;
        ~TempFile() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    };
    TempFile prefsFile{std::filesystem::temp_directory_path() /
                       ("lanerush-render-bench-" + std::to_string(::getpid()) + ".prefs")};
    platform::PreferenceStore store{prefsFile.path};
    platform::PlayerPrefsInstaller installed{store};
    engine::Engine eng;
    engine::Renderer* renderer = nullptr;
    std::unique_ptr<bots::AutoplayBot> bot;

    static engine::EngineConfig Config(int w, int h) {
        engine::EngineConfig c;
        c.headless = true;
        c.seed = 11;
        c.screenWidth = w;
        c.screenHeight = h;
        return c;
    }
    DrawnRun(int w, int h) : eng(Config(w, h)) {
        engine::ResetAllClassState();
        eng.AddSubsystem<engine::PhysicsWorld>();
        eng.AddSubsystem<engine::TweenSystem>();
        eng.AddSubsystem<engine::AudioSystem>(engine::AudioOutput::Silent);
        renderer = &eng.AddSubsystem<engine::Renderer>(engine::RenderBackendKind::Offscreen);
        engine::UiLayer::Install(*renderer);
        scenes::run::RegisterCharacterTemplates(eng.resources());
        scenes::run::RegisterRunScenes(eng.scenes());
    }
    ~DrawnRun() {
        bot.reset();
        eng.Shutdown();
    }
};

void BM_RunFrameDrawn(benchmark::State& state) {
    DrawnRun run(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!run.renderer->drawing()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    run.eng.LoadSceneNow(scenes::run::kSingleRunScene);
    run.bot = bots::InstallAutoplay(run.eng);
    // Twenty seconds in (the chain of segments in full swing), then at the top speed the run
    // reaches after about two minutes; a drawn warm-up of two whole minutes would take longer
    // than the measurement.
    for (int i = 0; i < static_cast<int>(20.f / kFrame); ++i) run.eng.RunFrame(kFrame);
    if (auto* r = PlyerMStright::playerStraight.get())
        r->PlayerVelocity = std::max(r->PlayerVelocity, run::track::kTopRunSpeed);
    for (int i = 0; i < 60; ++i) run.eng.RunFrame(kFrame);
    for (auto _ : state) run.eng.RunFrame(kFrame);
    if (auto* r = PlyerMStright::playerStraight.get()) state.counters["speed"] = r->PlayerVelocity;
    state.counters["batches"] = double(run.renderer->stats().batches);
    state.counters["instances"] = double(run.renderer->stats().instances);
    state.SetLabel(run.renderer->backendDescription());
}

}  // namespace

BENCHMARK(BM_RunFrameDrawn)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->UseRealTime();
BENCHMARK_MAIN();
