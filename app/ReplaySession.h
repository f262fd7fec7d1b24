// ReplaySession — the recording of every session, --record, --replay and the result page's
// "save replay" around one run of the game.
//
//   app::ReplayRecorder recorder(options, dataFolder);   // before the preference store reads
//   recorder.Attach(engine, sceneName);                  // hears every input event from here on,
//                                                        // and offers the result page its save
//   ... run ...
//   recorder.Finish(engine, exitCause);                  // --record: writes the file; false +
//                                                        // message
//   recorder.Detach();                                   // before the engine goes
//
//   app::ReplayPlayback playback;
//   if (!playback.Load(options.replayFile)) exit 2;      // refused with the reason printed
//   playback.Apply(options);                             // seed, scene, frames, bot, data folder
//
// A recording keeps the session's seed, first scene, character, frame count and end, a copy of the
// progress files it started from, every input event as a script line (the bot's own swipes are
// left out: with autoplay the bot plays again) and each frame's real step (a line when it
// changes), so a windowed session, whose frames vary, replays frame for frame. It lives in memory
// for the whole session, up to platform::Replay::kMaxInputBytes of input; a longer session stops
// recording and cannot be saved. The result page saves the session up to the end of the frame
// of the press onto the shelf in the data folder (app/ReplayShelf.h). A playback starts from that
// copy of the progress in a scratch folder of the cache folder, removed afterwards, so replaying
// never changes the player's progress, and it ends with the same report as the recorded session.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/core/Input.h"
#include "missions/ReplaySaving.h"
#include "platform/ReplayFile.h"

namespace engine {
class Engine;
class InputScript;
}  // namespace engine

namespace app {

class ReplayRecorder final : public engine::InputListener {
  public:
    ReplayRecorder(const Options& options, const std::filesystem::path& dataFolder);
    ~ReplayRecorder() override;
    void Attach(engine::Engine& engine, const std::string& sceneName);
    // Stops hearing and takes the result page's save back, while the engine still lives.
    void Detach();
    void Heard(const std::string& event) override;
    // --record: writes the replay (nothing without --record); false with the reason printed
    // when it could not be written.
    bool Finish(engine::Engine& engine, const std::string& exitCause);
    // The session so far, ending with the frame now running, onto the shelf of the data folder.
    missions::ReplaySaved SaveToShelf(int distance) const;

  private:
    std::string file_;
    std::filesystem::path shelf_;
    platform::Replay replay_;
    engine::Engine* engine_ = nullptr;
    std::string lastStep_;  // the step line last kept; steps are written when they change
    bool full_ = false;     // the input outgrew what a recording keeps
};

class ReplayPlayback {
  public:
    ReplayPlayback() = default;
    ~ReplayPlayback();
    ReplayPlayback(const ReplayPlayback&) = delete;
    ReplayPlayback& operator=(const ReplayPlayback&) = delete;

    // Reads and checks the file and prepares the scratch data folder; false with the reason
    // printed when the file is refused or the folder cannot be made.
    bool Load(const std::string& file);
    // Puts the recorded session's seed, scene, frames, bot, kind (windowed or not), screen size
    // and the scratch folder into `o`.
    void Apply(Options& o) const;
    std::unique_ptr<engine::InputScript> Script() const;
    // Sets the character the session started with (after the scenes are registered).
    void ApplyCharacter() const;
    // The recorded end when the playback ran its full length.
    std::string ExitCause(const std::string& playedCause) const;

  private:
    platform::Replay replay_;
    std::filesystem::path scratch_;
};

}  // namespace app
