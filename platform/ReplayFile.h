// ReplayFile — a recorded session as text: a small header, then the input timeline in the
// scripted-input format (engine/core/InputScript.h), then a checksum.
//
//   # lanerush replay 2
//   # version 0.19.0
//   # seed 1
//   # scene Game_Single_New
//   # character Player1
//   # autoplay 0
//   # headless 0                              (1: recorded without a window, nobody at the keys)
//   # screen 1280 720                         (the window's size in pixels, when known)
//   # frames 900
//   # end frame limit
//   # file prefs.json eyJDb2lucyI6IDN9        (Base64; the progress the session started from)
//   # input
//   0 step 0.0166666675                     (each frame's real step, written when it changes)
//   120 swipe left
//   ...
//   # checksum 3fa2...                        (SHA-256 of every byte above this line, hex)
//
// The header lines are comments to the script parser, so a replay is also a plain input script.
// Parse() refuses, with a message a player can read and never by crashing: a file that is not a
// replay, one recorded by another version of the game, one changed after it was recorded (the
// checksum), and one whose header or input is malformed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace platform {

struct Replay {
    std::string version;  // the game version that recorded it
    std::uint64_t seed = 0;
    std::string scene;      // the scene the session started in
    std::string character;  // the character chosen when it started
    bool autoplay = false;  // the bot played (it plays again on replay; its input is not kept)
    // Recorded without a window: the game then answers for the absent player (no consent dialog,
    // adverts close themselves), so a replay must run under the same rule.
    bool headless = true;
    int screenWidth = 0, screenHeight = 0;  // 0 when not known
    std::uint64_t frames = 0;
    std::string endCause;                      // why the session ended ("frame limit" ...)
    std::map<std::string, std::string> files;  // data-folder file name -> contents at the start
    std::string input;                         // script lines, one event each

    // Format 2 added the frame steps (format 1 replays ran at the fixed step).
    static constexpr int kFormat = 2;
    // A replay holds a session's input and a copy of the small progress files; anything much
    // larger was not written by the game.
    static constexpr std::size_t kMaxBytes = 48u << 20;
    // The input a recording keeps at most: a few hours of a windowed session, whose every frame
    // has a step of its own.
    static constexpr std::size_t kMaxInputBytes = 16u << 20;
    // Each progress file a recording carries at most.
    static constexpr std::size_t kMaxCarriedBytes = 8u << 20;

    std::string Write() const;
    // Fills `out` from `text`; false with `error` set when the text is refused. `runningVersion`
    // is the version of the game that wants to play it.
    static bool Parse(std::string_view text, std::string_view runningVersion, Replay& out,
                      std::string& error);
};

}  // namespace platform
