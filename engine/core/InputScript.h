// InputScript — a timeline of input events by frame number, for tests, demos and replays.
//
// Text, one event a line; `#` starts a comment, blank lines are skipped:
//   <frame> swipe left|right|up|down
//   <frame> key down|up|press <KeyName>     press = down on <frame>, up on the next frame
//   <frame> pointer down|move|up <x> <y>    pixels, y up from the bottom edge
//   <frame> tilt <x> <y> <z>
//   <frame> back                            the back key (Escape), pressed for one frame
//   <frame> text <characters...>            typed text, the rest of the line
//   <frame> quit                            asks the engine to quit
//   <frame> step <seconds>                  the real time that frame advances by, and every
//                                           frame after it until the next step line (a replay
//                                           of a windowed session, whose frames varied)
// Each line holds exactly one event: words after it are an error. Key names are those of
// KeyFromName ("Space", "left", "a", "F11" ..., any case). Lines may come in any order; events of
// one frame keep their order. The engine delivers each frame's events (Engine::SetInputScript)
// right after the window's, before any game code runs.
//
//     engine::InputScript script;
//     std::string error;
//     if (!script.Load("demo.txt", error)) { /* error: "demo.txt: line 3: unknown key 'Nokey'" */ }
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

class InputScript {
  public:
    struct Event {
        std::uint64_t frame = 0;
        // swipe, keydown, keyup, pointerdown, pointermove, pointerup, tilt, text, quit
        std::string kind;
        std::string arg;
        Vector3 v{0, 0, 0};
        KeyCode key = KeyCode::None;
        SwipeDirection swipe = SwipeDirection::Left;
    };

    // The last frame a script may name: a year of frames at 60 per second, far past any run, and
    // small enough that frame arithmetic never overflows.
    static constexpr long long kMaxScriptFrame = 60LL * 60 * 60 * 24 * 366;
    // The longest step a line may give: a day (a machine that slept through a frame); the engine
    // clamps game time per frame anyway.
    static constexpr float kMaxStepSeconds = 86400.f;

    // Parses the text; on a bad line returns false, keeps no event and sets `error` to
    // "line N: why". A line is one event: words after it are an error, as are an unknown event
    // and a frame number past kMaxScriptFrame.
    bool Parse(const std::string& text, std::string& error);
    // Reads and parses a file; errors name the file.
    bool Load(const std::string& path, std::string& error);
    // Delivers the events up to `frame` into `state`; returns true when a "quit" event is due.
    bool Deliver(std::uint64_t frame, InputState& state, Vector2 screenSize);
    bool finished(std::uint64_t frame) const;
    const std::vector<Event>& events() const { return events_; }
    // The step the script gives for `frame` (the last step line at or before it) into `seconds`;
    // false, leaving `seconds` alone, when no step line came yet. Frames are asked in order.
    bool StepFor(std::uint64_t frame, float& seconds);

  private:
    struct Step {
        std::uint64_t frame = 0;
        float seconds = 0;
    };
    std::vector<Event> events_;
    std::size_t next_ = 0;
    std::vector<Step> steps_;
    std::size_t nextStep_ = 0;
    float step_ = 0;
    bool stepGiven_ = false;
};

}  // namespace engine
