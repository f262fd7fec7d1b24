/*
 * Turns a text timeline into two lists sorted by frame, input events and frame step lengths, and
 * plays each back through its own cursor. Parse fills both lists and rewinds both cursors; Load
 * does the same from a file. Deliver then feeds the due events into an InputState, and StepFor
 * answers how long a frame lasts. The cursors only move forward between parses, so frames have to
 * be asked for in rising order.
 */
#include "engine/core/InputScript.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::string Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

bool InputScript::Parse(const std::string& text, std::string& error) {
    events_.clear();
    next_ = 0;
    steps_.clear();
    nextStep_ = 0;
    stepGiven_ = false;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Reads lineNo by reference, so the message names the line being parsed. Both lists are
    // emptied so that a script with a bad line never plays its first half.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        events_.clear();
        steps_.clear();
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // The comment is cut before the event is known, so typed text cannot hold a '#': "5 text
        // a#b" types "a".
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        long long frame = -1;
        std::string kind;
        if (!(ls >> frame)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            // A number too long for 64 bits fails the read as well: say so, not "no number".
            std::string word;
            std::istringstream(line) >> word;
            // Only digits, yet the read failed, so the number overflowed; any other word was never
            // a frame number.
            if (!word.empty() && word.find_first_not_of("0123456789") == std::string::npos)
                return fail("frame number " + word + " is beyond the last frame a script may name");
            return fail("expected a frame number");
        }
        if (frame < 0) return fail("frame numbers start at 0");
        // Checked before the cast and before press or back adds 1 to the frame, so neither can
        // overflow.
        if (frame > kMaxScriptFrame)
            return fail("frame number " + std::to_string(frame) +
                        " is beyond the last frame a script may name");
        if (!(ls >> kind)) return fail("expected an event after the frame number");
        Event e;
        e.frame = static_cast<std::uint64_t>(frame);
        kind = Lower(kind);
        if (kind == "swipe") {
            std::string dir;
            if (!(ls >> dir) || !SwipeFromName(dir, e.swipe))
                return fail("swipe needs left, right, up or down");
            e.kind = "swipe";
        } else if (kind == "key") {
            std::string action, name;
            if (!(ls >> action >> name)) return fail("key needs down|up|press and a key name");
            e.key = KeyFromName(name);
            if (e.key == KeyCode::None) return fail("unknown key '" + name + "'");
            action = Lower(action);
            // One line becomes two events: "10 key press Space" stores the keydown for frame 10
            // here, and the shared push at the end of the loop stores the keyup for frame 11.
            if (action == "press") {
                e.kind = "keydown";
                events_.push_back(e);
                e.frame += 1;
                e.kind = "keyup";
            } else if (action == "down" || action == "up") {
                e.kind = "key" + action;
            } else {
                return fail("key action must be down, up or press");
            }
        } else if (kind == "pointer") {
            std::string action;
            if (!(ls >> action >> e.v.x >> e.v.y)) return fail("pointer needs down|move|up x y");
            action = Lower(action);
            if (action != "down" && action != "move" && action != "up")
                return fail("pointer action must be down, move or up");
            e.kind = "pointer" + action;
        } else if (kind == "tilt") {
            if (!(ls >> e.v.x >> e.v.y >> e.v.z)) return fail("tilt needs x y z");
            e.kind = "tilt";
        } else if (kind == "back") {
            e.kind = "keydown";
            e.key = KeyCode::Escape;
            events_.push_back(e);
            e.frame += 1;
            e.kind = "keyup";
        } else if (kind == "text") {
            std::getline(ls, e.arg);
            // Drops only the space that separates the word from its text; further leading spaces
            // are typed.
            if (!e.arg.empty() && e.arg[0] == ' ') e.arg.erase(0, 1);
            e.kind = "text";
        } else if (kind == "quit") {
            e.kind = "quit";
        } else if (kind == "step") {
            // Not an input event: the frame loop asks for it (StepFor) before the frame runs.
            float seconds = -1;
            // Written as a negated range so that a NaN, which fails every comparison, would be
            // refused too.
            if (!(ls >> seconds) || !(seconds >= 0.f && seconds <= kMaxStepSeconds))
                return fail("step needs the seconds a frame takes (0 to a day)");
            e.kind = "step";
            e.v.x = seconds;
        } else {
            return fail("unknown event '" + kind + "'");
        }
        // Words after a complete event are a typo, not something to pass over in silence.
        std::string rest;
        // Text is exempt because it has already taken the rest of its line.
        if (e.kind != "text" && std::getline(ls >> std::ws, rest) && !Trimmed(rest).empty())
            return fail("unexpected '" + Trimmed(rest) + "' after the event");
        // Steps stay out of events_, so Deliver never meets one and finished() does not wait for
        // them.
        if (e.kind == "step")
            steps_.push_back({e.frame, e.v.x});
        else
            events_.push_back(e);
    }
    // The sort must be stable: with "10 key press A" followed by "11 key down A", frame 11 has to
    // release the key before pressing it again.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    std::stable_sort(steps_.begin(), steps_.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return true;
}

// A file that cannot be opened leaves the script already loaded as it was, since Parse, which
// clears it, is not reached.
bool InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream f(path);
    if (!f) {
        error = "cannot open input script '" + path + "'";
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    if (!Parse(ss.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Events of frames that were skipped are still due and go out now, each once. A quit does not end
// the loop, so the other events due by this frame are delivered as well.
bool InputScript::Deliver(std::uint64_t frame, InputState& state, Vector2 screenSize) {
    bool quit = false;
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const Event& e = events_[next_++];
        const Vector2 p{e.v.x, e.v.y};
        // This only queues the drag; InputState plays its steps through AdvanceGestures.
        if (e.kind == "swipe")
            state.QueueSwipe(e.swipe, screenSize);
        else if (e.kind == "keydown")
            state.KeyDown(e.key);
        else if (e.kind == "keyup")
            state.KeyUp(e.key);
        else if (e.kind == "pointerdown")
            state.PointerDown(p);
        else if (e.kind == "pointermove")
            state.PointerMove(p);
        else if (e.kind == "pointerup")
            state.PointerUp(p);
        else if (e.kind == "tilt")
            state.SetTilt(e.v);
        else if (e.kind == "text")
            state.TextInput(e.arg);
        else if (e.kind == "quit")
            quit = true;
    }
    return quit;
}

// Passes every step line due by now and keeps the last. With steps at frames 0 and 100, frame 50
// still gets the first value and frame 100 the second.
bool InputScript::StepFor(std::uint64_t frame, float& seconds) {
    while (nextStep_ < steps_.size() && steps_[nextStep_].frame <= frame) {
        step_ = steps_[nextStep_++].seconds;
        stepGiven_ = true;
    }
    if (stepGiven_) seconds = step_;
    return stepGiven_;
}

// The cursor test comes first, so back() is not called on an empty list. As the list is sorted,
// back() holds the latest frame.
bool InputScript::finished(std::uint64_t frame) const {
    return next_ >= events_.size() || events_.back().frame < frame;
}

}  // namespace engine
