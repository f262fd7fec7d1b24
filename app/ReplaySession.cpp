/*
 * Captures a session into a platform::Replay and turns such a replay back into a run. The recorder
 * fills its replay in stages: progress files at construction, the session's facts at Attach, input
 * lines as they are heard, and length and end when it is written out. Playback goes the other way:
 * Load parses the file and unpacks the progress into a scratch folder, Apply points the options at
 * it, and the script and character are handed over before the first scene loads. Both ends must
 * agree on the file names, the line format and the meaning of the frame count.
 */
#include "app/ReplaySession.h"

#include "app/ReplayShelf.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/InputScript.h"
#include "engine/core/Log.h"
#include "frontend/characterSelTween.h"
#include "platform/DataFolder.h"
#include "platform/FileIO.h"
#include "platform/PreferenceStore.h"
#include "progress/SaveLoadManager.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// These names are both the files read from the data folder and the keys in replay_.files. Load
// writes each entry back under its key, so the replayed game finds its progress under the usual
// names.
constexpr std::string_view kCarried[] = {platform::PreferenceStore::kFileName,
                                         SaveLoadManager::kFileName};

std::string StartingCharacter() {
    const std::string& c = characterSelTween::charSelected;
    return c.empty() ? "Player1" : c;  // the game plays the first character when none was chosen
}

}  // namespace

ReplayRecorder::ReplayRecorder(const Options& options, const fs::path& dataFolder)
    : file_(options.recordFile), shelf_(dataFolder / ReplayShelf::kFolderName) {
    replay_.version = Version();
    replay_.autoplay = options.autoplay;
    // The progress as it is on disk before the game reads it: the replay starts from the same.
    for (std::string_view name : kCarried) {
        const platform::FileRead read =
            platform::ReadFileBounded(dataFolder / name, platform::Replay::kMaxCarriedBytes);
        // A file that could not be read is left out, and the playback's scratch folder then lacks
        // it too.
        if (read.ok()) replay_.files[std::string(name)] = read.contents;
    }
}

// The engine may be gone by now (it is made after the recorder): only the saver is taken back.
ReplayRecorder::~ReplayRecorder() {
    if (engine_) missions::ReplaySaving::Provide(nullptr);
}

void ReplayRecorder::Detach() {
    // A second call, or one without Attach, does nothing.
    if (!engine_) return;
    engine_->input().SetListener(nullptr);
    missions::ReplaySaving::Provide(nullptr);
    engine_ = nullptr;
}

// The facts come from the engine and not from the options: without --seed the seed was drawn from
// the clock, and the options do not hold it.
void ReplayRecorder::Attach(engine::Engine& engine, const std::string& sceneName) {
    engine_ = &engine;
    replay_.seed = engine.config().seed;
    replay_.scene = sceneName;
    replay_.character = StartingCharacter();
    replay_.headless = engine.config().headless;
    replay_.screenWidth = engine.window().width();
    replay_.screenHeight = engine.window().height();
    engine.input().SetListener(this);
    // The listener and this lambda both keep a bare pointer to the recorder, so it must stay where
    // it is until Detach.
    missions::ReplaySaving::Provide([this](int distance) { return SaveToShelf(distance); });
}

// At frame 120 the event "step 0.02" is kept as the line "120 step 0.02"; the same event at frame
// 121 adds nothing.
void ReplayRecorder::Heard(const std::string& event) {
    if (full_) return;
    if (event.starts_with("step ")) {
        if (event == lastStep_) return;  // the step holds until the next step line
        lastStep_ = event;
    }
    const std::string line = std::to_string(engine_->time().frameCount) + ' ' + event + '\n';
    // Checked before appending, so the input stays within the limit and no line is cut. full_ is
    // not cleared again: a recording with a gap would play differently from the session.
    if (replay_.input.size() + line.size() > platform::Replay::kMaxInputBytes) {
        full_ = true;
        engine::Debug::LogWarning(
            "This session is too long to record any further: no replay of it");
        return;
    }
    replay_.input += line;
}

missions::ReplaySaved ReplayRecorder::SaveToShelf(int distance) const {
    if (full_) return {false, "", "the session is too long to replay"};
    // Works on a copy, because the session goes on and may be saved again later. During the run
    // endCause is still empty, so ExitCause leaves such a replay's end as "frame limit".
    platform::Replay replay = replay_;
    replay.frames = engine_->time().frameCount + 1;  // the frame of the press runs to its end
    std::string error;
    const auto file = ReplayShelf(shelf_).Put(replay.Write(), distance, error);
    if (!file) {
        engine::Debug::LogError("The replay could not be saved: ", error);
        return {false, "", "the file could not be written"};
    }
    engine::Debug::Log("Replay saved to ", file->string());
    return {true, file->filename().string(), ""};
}

bool ReplayRecorder::Finish(engine::Engine& engine, const std::string& exitCause) {
    // Comes first, so that a session too long or without frames is a failure only when --record
    // asked for a file.
    if (file_.empty()) return true;
    replay_.frames = engine.time().frameCount;
    replay_.endCause = exitCause;
    std::string error;
    if (full_) {
        std::fprintf(stderr, "lanerush: --record: the session was too long to record\n");
        return false;
    }
    // Apply copies this count into Options::frames, where 0 means "until quit": such a replay
    // would have no end.
    if (replay_.frames == 0) {
        std::fprintf(stderr, "lanerush: --record: no frame ran, so there is nothing to replay\n");
        return false;
    }
    if (!platform::WriteFileAtomically(file_, replay_.Write(), error)) {
        std::fprintf(stderr, "lanerush: --record: %s\n", error.c_str());
        return false;
    }
    return true;
}

ReplayPlayback::~ReplayPlayback() {
    std::error_code ec;
    // scratch_ is set only once Load has made the folder, so a refused file removes nothing. The
    // error_code keeps a failed removal from throwing out of the destructor.
    if (!scratch_.empty()) fs::remove_all(scratch_, ec);
}

bool ReplayPlayback::Load(const std::string& file) {
    const platform::FileRead read = platform::ReadFileBounded(file, platform::Replay::kMaxBytes);
    std::string error;
    if (!read.ok()) {
        std::fprintf(stderr, "lanerush: --replay: %s\n", read.error.c_str());
        return false;
    }
    if (!platform::Replay::Parse(read.contents, Version(), replay_, error)) {
        std::fprintf(stderr, "lanerush: --replay: %s cannot be played: %s\n", file.c_str(),
                     error.c_str());
        return false;
    }
    const auto cache = platform::ResolveCacheFolder(platform::EnvironmentPaths::FromProcess());
    std::error_code ec;
    if (cache) fs::create_directories(*cache, ec);
    // The system's temporary folder steps in when there is no cache folder or it cannot be made.
    // mkdtemp replaces the six X's in place, so pattern holds the real folder name afterwards.
    std::string pattern = ((cache && !ec) ? *cache : fs::temp_directory_path()) / "replay-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "lanerush: --replay: no scratch folder could be made at %s\n",
                     pattern.c_str());
        return false;
    }
    // Set before the files are written, so the destructor also clears a folder left half filled by
    // a failed write.
    scratch_ = pattern;
    for (const auto& [name, contents] : replay_.files) {
        if (!platform::WriteFileAtomically(scratch_ / name, contents, error)) {
            std::fprintf(stderr, "lanerush: --replay: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

// Needs a successful Load, and must come before the data folder is resolved, or the run would use
// the player's own. Recorded values replace flags given beside --replay, such as --seed or
// --frames. o.headless is left alone: the recorded kind travels in recordedHeadless.
void ReplayPlayback::Apply(Options& o) const {
    o.seed = replay_.seed;
    o.scene = replay_.scene;
    o.frames = replay_.frames;
    o.autoplay = replay_.autoplay;
    o.dataDir = scratch_.string();
    o.recordedHeadless = replay_.headless;
    o.screenWidth = replay_.screenWidth;
    o.screenHeight = replay_.screenHeight;
}

std::unique_ptr<engine::InputScript> ReplayPlayback::Script() const {
    auto script = std::make_unique<engine::InputScript>();
    std::string error;
    script->Parse(replay_.input, error);  // checked when the file was read
    return script;
}

void ReplayPlayback::ApplyCharacter() const {
    characterSelTween::charSelected = replay_.character;
}

std::string ReplayPlayback::ExitCause(const std::string& playedCause) const {
    // A session quit at frame 500 is replayed with a limit of 500 and stops with "frame limit", so
    // the recorded cause is reported. A playback quit earlier keeps its own cause. The text must
    // match the one RunGame uses.
    if (playedCause == "frame limit" && !replay_.endCause.empty()) return replay_.endCause;
    return playedCause;
}

}  // namespace app
