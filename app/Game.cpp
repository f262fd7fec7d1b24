#include "app/Game.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/RenderConfig.h"
#include "app/ReplaySession.h"
#include "app/UserSettings.h"
#include "bots/Autoplay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/core/Engine.h"
#include "engine/interaction/FocusRing.h"
#include "engine/interaction/PointerPress.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiLayer.h"
#include "frontend/Accessibility.h"
#include "frontend/PlayerSettings.h"
#include "frontend/SwipeKeys.h"
#include "platform/Application.h"
#include "platform/DataFolder.h"
#include "platform/FileIO.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceFlusher.h"
#include "platform/PreferenceStore.h"
#include "platform/QuitSignals.h"
#include "platform/http/HttpService.h"
#include "progress/SaveLoadManager.h"
#include "promo/UmpManagerz.h"
#include "race/GSConfig.h"
#include "race/GhostReplay.h"
#include "scenes/Scenes.h"
#include "scenes/run/Prefetch.h"

namespace app {

namespace {

constexpr int kUsageStatus = 2;

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

// The log sinks the flags ask for, alive for the whole run.
struct LogSetup {
    std::shared_ptr<engine::FileLogSink> file;

    bool Install(const Options& o, std::string& error) {
        if (o.verbose) engine::LogRouter::Get().SetStderrThreshold(engine::LogLevel::Info);
        if (o.logFile.empty()) return true;
        file = std::make_shared<engine::FileLogSink>(o.logFile);
        if (!file->ok()) {
            error = "cannot open the log file '" + o.logFile + "'";
            return false;
        }
        engine::LogRouter::Get().Add(file);
        return true;
    }
    ~LogSetup() {
        if (file) engine::LogRouter::Get().Remove(file);
    }
};

// The folder of the running executable; empty when unknown.
std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

// The build puts the splash video in media/ beside the executable, an install in
// share/lanerush/media beside bin/; a config file may point elsewhere.
void DefaultMediaFolder(platform::Settings& settings) {
    if (settings.Has("media.splashVideo")) return;
    const auto folder = ExecutableFolder();
    if (folder.empty()) return;
    std::error_code ec;
    const auto installed = folder.parent_path() / "share" / "lanerush" / "media";
    const auto media =
        std::filesystem::is_directory(folder / "media", ec) ? folder / "media" : installed;
    settings.Set("media.splashVideo", (media / "SplashVideo.mp4").string());
}

// A script is a few thousand lines; a larger file (or a device such as /dev/zero) is refused
// before it is read into memory.
constexpr std::size_t kMaxScriptBytes = 16u << 20;

std::unique_ptr<engine::InputScript> LoadScript(const Options& o, bool& ok) {
    ok = true;
    if (o.inputScript.empty()) return nullptr;
    const platform::FileRead read = platform::ReadFileBounded(o.inputScript, kMaxScriptBytes);
    auto script = std::make_unique<engine::InputScript>();
    std::string error = read.error;
    if (!read.ok() || !script->Parse(read.contents, error)) {
        if (read.ok()) error = o.inputScript + ": " + error;
        std::fprintf(stderr, "lanerush: --input-script: %s\n", error.c_str());
        ok = false;
        return nullptr;
    }
    return script;
}

// Without vsync the game holds itself to the display's rate (60 Hz when the display does not
// say): more frames than the screen shows only take cores from everything else.
double FrameRateCap(const engine::SdlWindow& window) {
    if (window.vsync()) return 0;
    const int hz = window.refreshRate();
    return hz > 0 ? hz : 60;
}

// The window (when there is a display) and the subsystems, in the order the frame drives them.
platform::PreferenceFlusher& InstallEngine(engine::Engine& e, const Options& o,
                                           platform::PreferenceStore& prefs) {
    using engine::RenderBackendKind;
    RenderBackendKind render = RenderBackendKind::Null;
    if (!o.headless) {
        std::string error;
        const auto& settings = platform::Application::settings();
        engine::WindowSettings look{.title = "Lane Rush",
                                    .fullscreen = settings.GetBool("window.fullscreen", false),
                                    .vsync = settings.GetBool("window.vsync", true)};
        if (o.screenWidth > 0 && o.screenHeight > 0) {  // a replay, in its recorded size
            look.width = o.screenWidth;
            look.height = o.screenHeight;
            look.fullscreen = false;
        }
        auto window = engine::SdlWindow::Create(look, error);
        if (window) {
            e.SetFrameRateCap(FrameRateCap(*window));
            e.SetWindow(std::move(window));
            render = RenderBackendKind::Window;
        } else {
            engine::Debug::LogWarning("No window (", error, "); drawing nothing");
        }
    } else if (!o.screenshot.empty()) {
        render = RenderBackendKind::Offscreen;  // a headless screenshot draws offscreen
    }
    e.AddSubsystem<platform::QuitOnSignal>();
    e.AddSubsystem<engine::PhysicsWorld>();
    e.AddSubsystem<engine::TweenSystem>();
    // Promotion documents, their pictures, the usage pings and the online services share it.
    e.AddSubsystem<platform::http::HttpService>();
    e.AddSubsystem<engine::AudioSystem>(o.headless ? engine::AudioOutput::Silent
                                                   : engine::AudioOutput::Device);
    auto& renderer = e.AddSubsystem<engine::Renderer>(render);
    renderer.SetShadows(ShadowsFromConfig(platform::Application::settings()));
    engine::UiLayer::Install(renderer);
    // The focus ring presses buttons with the pointer, so it goes before the press's ray.
    e.AddSubsystem<engine::FocusRing>();
    e.AddSubsystem<engine::PointerPress>();
    auto& flusher = e.AddSubsystem<platform::PreferenceFlusher>(prefs);
    if (!o.screenshot.empty()) renderer.RequestScreenshot(o.screenshot, o.screenshotFrame);
    return flusher;
}

// False (with the reason printed) when the report was asked for and could not be written.
bool WriteReport(const Options& o, engine::Engine& e, const std::string& exitCause,
                 double realSeconds, const bots::AutoplayBot* bot,
                 const std::string& settingsFile) {
    nlohmann::json report;
    report["settingsFile"] = settingsFile;
    report["frames"] = e.time().frameCount;
    report["time"] = e.time().time;
    report["realTime"] = realSeconds;
    report["scene"] = engine::SceneManager::GetActiveScene().name;
    report["exitCause"] = exitCause;
    scenes::FillReport(report, bot);
    if (o.headless) {
        std::printf("Lane Rush %s: %llu frames, %.1f s of game time in %.2f s, scene \"%s\", %s\n",
                    "headless run", static_cast<unsigned long long>(e.time().frameCount),
                    e.time().time, realSeconds, report["scene"].get<std::string>().c_str(),
                    exitCause.c_str());
        if (report.contains("run")) std::printf("  run: %s\n", report["run"].dump().c_str());
    }
    if (o.reportFile.empty()) return true;
    // A plain write, not an atomic one: the report may be a device or a pipe (/dev/stdout), and
    // an atomic write would put a temporary file beside it. Errors show at the final close.
    std::ofstream out(o.reportFile, std::ios::binary | std::ios::trunc);
    out << report.dump(2) << '\n';
    out.close();
    if (out.fail()) {
        std::fprintf(stderr, "lanerush: cannot write the report to '%s'\n", o.reportFile.c_str());
        return false;
    }
    return true;
}

// The save file's failed write, retried by the flusher beside the preference store.
class PendingSaveFile final : public platform::Flushable {
  public:
    bool hasUnsavedChanges() const override { return SaveLoadManager::savePending(); }
    bool Save() override { return SaveLoadManager::RetryPendingSave(); }
};

// The progress still in memory goes to disk; false (with the reasons printed) when it could not.
bool FlushProgress(platform::PreferenceFlusher& flusher, const platform::PreferenceStore& prefs) {
    if (flusher.FlushNow()) return true;
    if (!prefs.lastError().empty())
        std::fprintf(stderr, "lanerush: the player's progress could not be saved: %s\n",
                     prefs.lastError().c_str());
    if (SaveLoadManager::savePending())
        std::fprintf(stderr, "lanerush: the save file could not be written: %s\n",
                     SaveLoadManager::lastSaveError().c_str());
    return false;
}

}  // namespace

int RunGame(const Options& options) {
    Options o = options;
    if (!o.headless && !HasDisplay()) {
        std::fprintf(stderr, "lanerush: no display found; running headless\n");
        o.headless = true;
    }
    // A file or folder named by a flag that cannot be used is a usage error, as a bad flag is.
    LogSetup logs;
    std::string error;
    if (!logs.Install(o, error)) {
        std::fprintf(stderr, "lanerush: --log: %s\n", error.c_str());
        return kUsageStatus;
    }
    engine::FrameTimeLog frameTimes;
    if (!o.frameTimesFile.empty() && !frameTimes.Open(o.frameTimesFile, error)) {
        std::fprintf(stderr, "lanerush: --frame-times: %s\n", error.c_str());
        return kUsageStatus;
    }

    // A replay brings its session: seed, scene, length, and a scratch copy of its progress.
    std::unique_ptr<ReplayPlayback> playback;
    if (!o.replayFile.empty()) {
        playback = std::make_unique<ReplayPlayback>();
        if (!playback->Load(o.replayFile)) return kUsageStatus;
        playback->Apply(o);
    }
    const auto folder =
        platform::ResolveDataFolder(o.dataDir, platform::EnvironmentPaths::FromProcess());
    if (!folder || !platform::CreateDataFolder(*folder, error)) {
        std::fprintf(stderr, "lanerush: %sno usable data folder%s%s\n",
                     o.dataDir.empty() ? "" : "--data-dir: ", error.empty() ? "" : ": ",
                     error.c_str());
        return o.dataDir.empty() ? 1 : kUsageStatus;
    }
    auto settings = LoadUserSettings(o.configFile, platform::EnvironmentPaths::FromProcess());
    if (!settings) return kUsageStatus;
    DefaultMediaFolder(settings->settings);
    const std::string settingsFile = settings->file;
    bool scriptOk = true;
    auto script = playback ? playback->Script() : LoadScript(o, scriptOk);
    if (!scriptOk) return kUsageStatus;
    // Every session is recorded (the result page can save it); a replay is not recorded again.
    std::unique_ptr<ReplayRecorder> recorder;  // reads the progress before the store does
    if (!playback) recorder = std::make_unique<ReplayRecorder>(o, *folder);

    // Before the window: SDL then leaves these signals to us.
    platform::QuitSignals signals;
    platform::PreferenceStore prefs(*folder / platform::PreferenceStore::kFileName);
    platform::PlayerPrefsInstaller prefsInstalled(prefs);
    // Headless runs (tests, bots, benchmarks) never open a browser; they note the links instead.
    std::unique_ptr<platform::LinkOpener> links;
    if (o.headless)
        links = std::make_unique<platform::RecordingLinkOpener>();
    else
        links = std::make_unique<platform::DesktopLinkOpener>();
    platform::ApplicationServices services(*folder, std::move(settings->settings),
                                           std::move(links));
    // A replay plays with the settings it finds and changes none of the player's.
    if (!playback) services.SetSettingsFile(settings->storeTo);

    GSConfig::LoadIds(platform::Application::settings());
    race::GhostReplay::ghostFile = o.ghostFile;

    engine::EngineConfig config;
    // A replay of a windowed session runs under a windowed session's rules even where it shows
    // nothing (no display), and the other way round: the game asks what a player would be asked.
    config.headless = o.recordedHeadless.value_or(o.headless);
    if (o.screenWidth > 0 && o.screenHeight > 0) {
        config.screenWidth = o.screenWidth;
        config.screenHeight = o.screenHeight;
    }
    config.seed = o.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    PendingSaveFile saveFile;  // declared before the engine, so it outlives the flusher
    engine::Engine e(config);
    e.SetInputScript(std::move(script));
    // A window draws the run's painted content from its first run on: made beside the window's
    // and the sound's set-up instead of inside the first run's load.
    std::optional<engine::BackgroundJobs> prefetch, memory;
    if (!o.headless) {
        prefetch.emplace(scenes::run::RunContentJobs());
        // And the memory a run takes, on a thread of its own: the painted content comes first.
        memory.emplace(std::vector{scenes::run::RunMemoryJob()});
    }
    platform::PreferenceFlusher& flusher = InstallEngine(e, o, prefs);
    flusher.Add(saveFile);
    frontend::PlayerSettings::Apply();  // the player's volumes and fullscreen from the start
    frontend::Accessibility::Apply();   // the player's text size
    frontend::SwipeKeys::Apply();       // the player's keys for the four swipes
    scenes::RegisterAll(e);

    std::unique_ptr<bots::AutoplayBot> bot;
    if (o.autoplay) {
        UmpManagerz::unattended = true;  // nobody answers the advert consent for the bot
        bot = bots::InstallAutoplay(e);
    }

    if (playback) playback->ApplyCharacter();
    if (!o.scene.empty()) {
        if (!e.scenes().Has(o.scene)) {
            std::fprintf(stderr, "lanerush: there is no scene named '%s'\n", o.scene.c_str());
            return kUsageStatus;
        }
        e.LoadSceneNow(o.scene);
    } else {
        e.LoadSceneNow(0);
    }
    if (recorder) recorder->Attach(e, engine::SceneManager::GetActiveScene().name);

    if (frameTimes.open())
        e.SetFrameTimeHook([&frameTimes](const engine::FrameTime& f) { frameTimes.Add(f); });
    const auto start = std::chrono::steady_clock::now();
    e.Run(o.frames);
    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string cause = e.quitRequested() ? e.quitReason() : "frame limit";
    if (playback) cause = playback->ExitCause(cause);
    int status = WriteReport(o, e, cause, real, bot.get(), settingsFile) ? 0 : 1;
    if (!frameTimes.Close(error)) {
        std::fprintf(stderr, "lanerush: --frame-times: %s\n", error.c_str());
        status = 1;
    }
    if (recorder && !recorder->Finish(e, cause)) status = 1;
    if (recorder) recorder->Detach();
    if (!o.screenshot.empty() && engine::Renderer::current()->screenshotsSaved() == 0) {
        std::fprintf(stderr, "lanerush: no screenshot was saved to '%s' (%s)\n",
                     o.screenshot.c_str(),
                     engine::Renderer::current()->backendDescription().c_str());
        status = 1;
    }
    e.Shutdown();
    if (!FlushProgress(flusher, prefs)) status = 1;
    return status;
}

}  // namespace app
