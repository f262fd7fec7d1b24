// Cold start: from the start of a fresh process to the first drawn frame of the menu, the splash
// video skipped at once, and the process's resident memory at that frame; set against the same
// build's bare window start (a process that only opens the window and GL context and presents
// one empty frame).
//
//     ./build/bench/coldstart_bench [--runs N] [--warm-cache]
//
// Every sample is a process of its own: the program starts itself again (posix_spawn of
// /proc/self/exe, no shell) in one of three roles and reads one line back over a pipe. The clock
// starts in the parent just before the spawn, so loading the executable and its libraries and the
// static set-up count, as they do for a player. The roles:
//   menu-window    the executable's set-up in a window (the same subsystems as the game, sound to
//                  the default OpenAL output), build index 0, a press on the splash every other
//                  frame while it shows (as a player skipping it), until the first frame that
//                  draws the scene "Menu" with the splash gone
//   menu-headless  the same without window or sound, as `lanerush --headless` (which skips the
//                  splash by itself)
//   bare-window    the engine, the window, the renderer; one empty frame presented
// The menu's one-second tap lock (taps do nothing in its first second, by design) comes after
// that first frame; the time until a tap acts is reported beside it, not in it.
//
// Each child keeps its preferences (a first start: the welcome page accepts itself) and, unless
// --warm-cache, its sound cache in a folder of its own, removed when it ends. With --warm-cache
// one unmeasured child fills a shared cache first, as on a machine where the game ran before.
// Windowed roles need a display (Xvfb will do) and report "no window" otherwise.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/interaction/FocusRing.h"
#include "engine/interaction/PointerPress.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiLayer.h"
#include "frontend/MenuPage.h"
#include "frontend/PlayerSettings.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceFlusher.h"
#include "platform/PreferenceStore.h"
#include "platform/http/HttpService.h"
#include "promo/AdManager.h"
#include "scenes/Scenes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;  // CLOCK_MONOTONIC: one clock for parent and child

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// Resident memory of this process in KiB (VmRSS), 0 when unknown.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

fs::path SplashVideo() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path{} : exe.parent_path().parent_path() / "media" / "SplashVideo.mp4";
}

// ---- the child roles --------------------------------------------------------------------------

struct Result {
    long long menuNs = 0;         // the first drawn menu frame, absolute
    long long interactiveNs = 0;  // the first frame at which a tap acts, absolute
    long rssKiB = 0;
    int frames = 0;
    bool splashSeen = false;
    bool sound = false;  // a sound output was open
    std::string error;
};

bool MenuShowing() {
    return engine::SceneManager::GetActiveScene().name == "Menu" &&
           (!AdManager::instance || !AdManager::instance->splashShowing());
}

bool MenuAnswersTaps() {
    const engine::GameObject* obj = engine::GameObject::Find("MenuPage");
    const MenuPage* page = obj ? obj->GetComponent<MenuPage>() : nullptr;
    return page && page->enabled();
}

Result RunMenu(const fs::path& folder, bool windowed) {
    Result r;
    platform::PreferenceStore store(folder / "prefs.json");
    platform::PlayerPrefsInstaller installed(store);
    platform::Settings settings;
    settings.Set("media.splashVideo", SplashVideo().string());
    platform::ApplicationServices services(folder, std::move(settings),
                                           std::make_unique<platform::RecordingLinkOpener>());
    engine::EngineConfig config;
    config.headless = !windowed;
    config.seed = 11;
    engine::Engine e(config);
    auto render = engine::RenderBackendKind::Null;
    if (windowed) {
        std::string error;
        auto window = engine::SdlWindow::Create({.title = "Lane Rush"}, error);
        if (!window) {
            r.error = "no window (" + error + ")";
            return r;
        }
        e.SetWindow(std::move(window));
        render = engine::RenderBackendKind::Window;
    }
    // The executable's subsystems, in its order.
    e.AddSubsystem<engine::PhysicsWorld>();
    e.AddSubsystem<engine::TweenSystem>();
    e.AddSubsystem<platform::http::HttpService>();
    e.AddSubsystem<engine::AudioSystem>(windowed ? engine::AudioOutput::Device
                                                 : engine::AudioOutput::Silent);
    engine::UiLayer::Install(e.AddSubsystem<engine::Renderer>(render));
    e.AddSubsystem<engine::FocusRing>();
    e.AddSubsystem<engine::PointerPress>();
    e.AddSubsystem<platform::PreferenceFlusher>(store);
    frontend::PlayerSettings::Apply();
    scenes::RegisterAll(e);

    // A player skipping the splash: press and release on its board while it shows.
    int frame = 0;
    e.SetInputHook([&](engine::InputState& in) {
        if (!AdManager::instance || !AdManager::instance->splashShowing()) return;
        r.splashSeen = true;
        const engine::Vector2 centre{640, 360};
        if (frame % 2 == 0)
            in.PointerDown(centre);
        else
            in.PointerUp(centre);
    });
    e.LoadSceneNow(0);
    auto last = Clock::now();
    constexpr int kFrameLimit = 60 * 30;
    for (; frame < kFrameLimit && !r.interactiveNs; ++frame) {
        const auto now = Clock::now();
        const float dt = windowed ? std::chrono::duration<float>(now - last).count() : 1.f / 60;
        last = now;
        e.RunFrame(std::clamp(dt, 1e-4f, 0.1f));
        if (!r.menuNs && MenuShowing()) {
            r.menuNs = NowNs();
            r.rssKiB = ResidentKiB();
            r.frames = frame + 1;
        }
        if (r.menuNs && MenuAnswersTaps()) r.interactiveNs = NowNs();
    }
    if (!r.menuNs) r.error = "the menu never showed";
    r.sound = !e.GetSubsystem<engine::AudioSystem>()->silent();
    e.Shutdown();
    return r;
}

Result RunBareWindow() {
    Result r;
    engine::EngineConfig config;
    config.headless = false;
    engine::Engine e(config);
    std::string error;
    auto window = engine::SdlWindow::Create({.title = "Lane Rush"}, error);
    if (!window) {
        r.error = "no window (" + error + ")";
        return r;
    }
    e.SetWindow(std::move(window));
    engine::UiLayer::Install(e.AddSubsystem<engine::Renderer>(engine::RenderBackendKind::Window));
    e.RunFrame(1.f / 60);  // clears and presents
    r.menuNs = r.interactiveNs = NowNs();
    r.rssKiB = ResidentKiB();
    r.frames = 1;
    e.Shutdown();
    return r;
}

int Child(const std::string& role, const fs::path& folder) {
    const long long mainNs = NowNs();
    engine::ResetAllClassState();
    Result r;
    if (role == "bare-window")
        r = RunBareWindow();
    else
        r = RunMenu(folder, role == "menu-window");
    if (!r.error.empty()) {
        std::printf("error %s\n", r.error.c_str());
        return 1;
    }
    std::printf("main %lld menu %lld interactive %lld rss %ld frames %d splash %d sound %d\n",
                mainNs, r.menuNs, r.interactiveNs, r.rssKiB, r.frames, r.splashSeen ? 1 : 0,
                r.sound ? 1 : 0);
    return 0;
}

// ---- the driver -------------------------------------------------------------------------------

struct Sample {
    double mainMs = 0, menuMs = 0, lockMs = 0, rssMiB = 0;
    int frames = 0;
    bool splash = false, sound = false;
};

// Starts this program in `role` and reads its line; false with the reason on failure.
bool Spawn(const std::string& role, const fs::path& folder, const fs::path& cache, Sample& s,
           std::string& error) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return error = "pipe failed", false;
    fs::create_directories(folder);
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string exe = "/proc/self/exe", flag = "--child";
    std::string dir = folder.string();
    char* argv[] = {exe.data(), flag.data(), const_cast<char*>(role.c_str()), dir.data(), nullptr};
    const long long startNs = NowNs();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) out.append(buf, n);
    ::close(pipeFds[0]);
    if (rc != 0) return error = std::strerror(rc), false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    long long mainNs = 0, menuNs = 0, interactiveNs = 0;
    long rss = 0;
    int splash = 0, sound = 0;
    const auto at = out.rfind("main ");
    if (at == std::string::npos ||
        std::sscanf(out.c_str() + at,
                    "main %lld menu %lld interactive %lld rss %ld frames %d splash %d sound %d",
                    &mainNs, &menuNs, &interactiveNs, &rss, &s.frames, &splash, &sound) != 7) {
        const auto e = out.rfind("error ");
        error = e == std::string::npos ? "the child reported nothing" : out.substr(e + 6);
        while (!error.empty() && error.back() == '\n') error.pop_back();
        return false;
    }
    s.mainMs = (mainNs - startNs) / 1e6;
    s.menuMs = (menuNs - startNs) / 1e6;
    s.lockMs = (interactiveNs - menuNs) / 1e6;
    s.rssMiB = rss / 1024.0;
    s.splash = splash != 0;
    s.sound = sound != 0;
    return true;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Summary {
    double menuMs = 0, mainMs = 0, lockMs = 0, rssMiB = 0, minMs = 0, maxMs = 0;
    int frames = 0;
    bool splash = false, sound = false, ok = false;
};

Summary Measure(const std::string& role, int runs, const fs::path& scratch, bool warm) {
    std::vector<double> menu, main, lock, rss;
    Summary sum;
    for (int i = 0; i < runs; ++i) {
        const fs::path folder = scratch / (role + "-" + std::to_string(i));
        const fs::path cache = warm ? scratch / "cache" : folder / "cache";
        Sample s;
        std::string error;
        if (!Spawn(role, folder / "data", cache, s, error)) {
            std::fprintf(stderr, "%s: %s\n", role.c_str(), error.c_str());
            return sum;
        }
        std::error_code ec;
        fs::remove_all(folder, ec);  // the next process starts as a first start again
        menu.push_back(s.menuMs);
        main.push_back(s.mainMs);
        lock.push_back(s.lockMs);
        rss.push_back(s.rssMiB);
        sum.frames = s.frames;
        sum.splash = sum.splash || s.splash;
        sum.sound = sum.sound || s.sound;
    }
    sum.ok = true;
    sum.menuMs = Median(menu);
    sum.mainMs = Median(main);
    sum.lockMs = Median(lock);
    sum.rssMiB = Median(rss);
    sum.minMs = *std::min_element(menu.begin(), menu.end());
    sum.maxMs = *std::max_element(menu.begin(), menu.end());
    return sum;
}

struct Scratch {
    fs::path path =
        fs::temp_directory_path() / ("lanerush-coldstart-" + std::to_string(::getpid()));
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

int Driver(int runs, bool warm) {
    Scratch scratch;
    if (warm) {  // one start that fills the shared sound cache, not measured
        Sample s;
        std::string error;
        if (!Spawn("menu-window", scratch.path / "prime" / "data", scratch.path / "cache", s,
                   error))
            std::fprintf(stderr, "priming the cache: %s\n", error.c_str());
    }
    constexpr double kGoalMs = 250;
    std::printf("%-14s %9s %9s %9s %9s %8s %7s %9s %6s %6s\n", "role", "menu_ms", "min_ms",
                "max_ms", "main_ms", "rss_MiB", "frames", "lock_ms", "sound", "ratio");
    const Summary bare = Measure("bare-window", runs, scratch.path, warm);
    for (const char* role : {"bare-window", "menu-window", "menu-headless"}) {
        const Summary s =
            std::string(role) == "bare-window" ? bare : Measure(role, runs, scratch.path, warm);
        if (!s.ok) {
            std::printf("%-14s (failed)\n", role);
            continue;
        }
        const double ratio = bare.ok && bare.menuMs > 0 ? s.menuMs / bare.menuMs : 0;
        std::printf("%-14s %9.1f %9.1f %9.1f %9.1f %8.1f %7d %9.1f %6d %6.2f%s\n", role, s.menuMs,
                    s.minMs, s.maxMs, s.mainMs, s.rssMiB, s.frames, s.lockMs, s.sound ? 1 : 0,
                    ratio,
                    std::string(role) == "bare-window" ? ""
                    : s.menuMs <= kGoalMs              ? "  goal met (<= 250 ms)"
                                                       : "  goal missed (> 250 ms)");
        if (std::string(role) == "menu-window" && !s.splash)
            std::printf("  (the splash never showed: no video file at %s?)\n",
                        SplashVideo().c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--child") return Child(argv[2], argv[3]);
    int runs = 5;
    bool warm = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--warm-cache")
            warm = true;
        else {
            std::fprintf(stderr, "usage: coldstart_bench [--runs N] [--warm-cache]\n");
            return 2;
        }
    }
    return Driver(runs, warm);
}
