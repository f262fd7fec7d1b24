// The long soak: a seeded headless autoplay run of many hours of game time, reported hour by hour,
// to show that hour ten plays like hour one (the world is kept near the origin, see
// run/WorldRecentre.h): distance per hour steady, deaths per hour not growing, memory flat.
//
//   build/bench/soak [hours=10] [seed=1]
//
// Prints one line per hour of game time and exits 0; about ten seconds of wall time per hour.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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
#include "run/runner/PlyerMStright.h"
#include "run/camera/SmoothFollowCs.h"
#include "scenes/run/Characters.h"
#include "scenes/run/RunScenes.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kFramesPerHour = 60 * 60 * 60;

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    const int hours = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const auto seed = static_cast<std::uint64_t>(argc > 2 ? std::atoll(argv[2]) : 1);
    engine::LogRouter::Get().SetStderrThreshold(engine::LogLevel::Error);

    char folder[] = "/tmp/lanerush-soak-XXXXXX";
    if (!::mkdtemp(folder)) return 1;
    {
        platform::PreferenceStore store(std::filesystem::path(folder) / "prefs.json");
        platform::PlayerPrefsInstaller installed(store);
        engine::ResetAllClassState();
        engine::EngineConfig config;
        config.headless = true;
        config.seed = seed;
        engine::Engine eng(config);
        eng.AddSubsystem<engine::PhysicsWorld>();
        eng.AddSubsystem<engine::TweenSystem>();
        eng.AddSubsystem<engine::AudioSystem>(engine::AudioOutput::Silent);
        engine::UiLayer::Install(eng.AddSubsystem<engine::Renderer>());
        scenes::run::RegisterCharacterTemplates(eng.resources());
        scenes::run::RegisterRunScenes(eng.scenes());
        eng.LoadSceneNow(scenes::run::kSingleRunScene);
        auto bot = bots::InstallAutoplay(eng);

        std::printf("soak: seed %llu, %d hours of game time\n",
                    static_cast<unsigned long long>(seed), hours);
        std::printf("%4s %10s %10s %8s %10s %12s %9s\n", "hour", "distance", "per hour", "deaths",
                    "rss KiB", "origin z", "runner z");
        int lastDistance = 0, lastDeaths = 0;
        for (int hour = 1; hour <= hours; ++hour) {
            for (int f = 0; f < kFramesPerHour; ++f) eng.RunFrame(kFrame);
            const int distance = SmoothFollowCs::distanceTraveled;
            const int deaths = bot->stats().deaths;
            const PlyerMStright* r = PlyerMStright::playerStraight.get();
            std::printf("%4d %10d %10d %8d %10ld %12.0f %9.1f\n", hour, distance,
                        distance - lastDistance, deaths - lastDeaths, ResidentKilobytes(),
                        eng.worldOrigin().z, r ? r->transform().position().z : 0.f);
            std::fflush(stdout);
            lastDistance = distance;
            lastDeaths = deaths;
        }
        bot.reset();
        eng.Shutdown();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
