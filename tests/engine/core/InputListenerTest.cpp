/*
 * Feeds pointer, key, tilt, text and swipe input into a live input state and records what its
 * listener hears. Those lines are then joined into a script, parsed and delivered to a second
 * state, which must end up with the same values. The live half has to come first, since its
 * recording is the script for the second half.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/InputScript.h"

namespace {

struct Listener final : engine::InputListener {
    std::vector<std::string> events;
    void Heard(const std::string& e) override { events.push_back(e); }
};

// What a listener hears is script text that plays back to the same input state.
TEST(EngineInputListener, HearsEachEventAsAScriptLineThatPlaysBackTheSame) {
    engine::InputState live;
    Listener heard;
    live.SetListener(&heard);
    live.PointerDown({12.5f, 300.25f});
    live.PointerMove({0.1f, 2.f / 3.f});
    live.KeyDown(engine::KeyCode::Space);
    live.SetTilt({0.3f, 0, -1});
    live.SetTilt({0.3f, 0, -1});  // no change: nothing to hear
    // A # starts a comment in a script and a newline ends the line, so both are dropped from what
    // is heard: "a#b\n" becomes "ab".
    live.TextInput("a#b\n");
    live.QueueSwipe(engine::SwipeDirection::Up, {1280, 720});
    live.MuteListener(true);
    live.QueueSwipe(engine::SwipeDirection::Left, {1280, 720});  // a bot's: not heard
    live.MuteListener(false);
    for (int i = 0; i < 6; ++i) live.AdvanceGestures();  // the swipes' steps: not heard again

    // Nine significant digits are enough to read back the same float, so 0.1f is written as
    // 0.100000001.
    const std::vector<std::string> expected = {"pointer down 12.5 300.25",
                                               "pointer move 0.100000001 0.666666687",
                                               "key down Space",
                                               "tilt 0.300000012 0 -1",
                                               "text ab",
                                               "swipe up"};
    ASSERT_EQ(heard.events, expected);

    std::string script;
    // Each event gets frame 0, so the single Deliver call for frame 0 below hands over the whole
    // script.
    for (const auto& e : heard.events) script += "0 " + e + "\n";
    engine::InputScript parsed;
    std::string error;
    ASSERT_TRUE(parsed.Parse(script, error)) << error;
    engine::InputState replayed;
    parsed.Deliver(0, replayed, {1280, 720});
    EXPECT_TRUE(replayed.keyHeld(engine::KeyCode::Space));
    EXPECT_EQ(replayed.acceleration().x, 0.3f);
    EXPECT_EQ(replayed.pointerPosition().y, 2.f / 3.f);  // exactly, not nearly
    EXPECT_TRUE(replayed.gestureInProgress());
}

}  // namespace
