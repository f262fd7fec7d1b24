// The scripted-input parser: event expansion and order, and a clear message for each bad line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/InputScript.h"

using namespace engine;

namespace {
// Flattens each event to "frame kind key 'arg'", leaving out a missing key or an empty argument,
// so a whole script can be compared as a list of strings.
std::vector<std::string> Summary(const InputScript& s) {
    std::vector<std::string> out;
    for (const auto& e : s.events()) {
        std::string line = std::to_string(e.frame) + " " + e.kind;
        if (e.key != KeyCode::None) line += std::string(" ") + KeyName(e.key);
        if (!e.arg.empty()) line += " '" + e.arg + "'";
        out.push_back(line);
    }
    return out;
}
}  // namespace

TEST(EngineInputScript, PressAndBackLastOneFrameAndLinesAreOrderedByFrame) {
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.Parse("4 back\n1 key press a   # a comment\n2 TEXT hello world\n7 Quit\n", err))
        << err;
    // A press on frame 1 becomes a keydown on 1 and a keyup on 2, and back does the same with
    // Escape on 4 and 5. The keyup comes before the text of frame 2, as its line stands earlier in
    // the script. TEXT, Quit and the key name a also show that case does not matter.
    EXPECT_EQ(Summary(s),
              (std::vector<std::string>{"1 keydown A", "2 keyup A", "2 text 'hello world'",
                                        "4 keydown Escape", "5 keyup Escape", "7 quit"}));
}

TEST(EngineInputScript, EachBadLineSaysWhyAndKeepsNoEvent) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"x swipe left", "line 1: expected a frame number"},
        {"-1 quit", "line 1: frame numbers start at 0"},
        {"3", "line 1: expected an event after the frame number"},
        {"1 swipe sideways", "line 1: swipe needs left, right, up or down"},
        {"1 key press", "line 1: key needs down|up|press and a key name"},
        {"1 key press Nokey", "line 1: unknown key 'Nokey'"},
        {"1 key hold Space", "line 1: key action must be down, up or press"},
        {"1 pointer down 5", "line 1: pointer needs down|move|up x y"},
        {"1 pointer tap 1 2", "line 1: pointer action must be down, move or up"},
        {"1 tilt 0 1", "line 1: tilt needs x y z"},
        {"# header\n\n1 swipe up\n2 jump", "line 4: unknown event 'jump'"},
        {"1 step", "line 1: step needs the seconds a frame takes (0 to a day)"},
        {"1 step -0.01", "line 1: step needs the seconds a frame takes (0 to a day)"},
        {"1 step 1e9", "line 1: step needs the seconds a frame takes (0 to a day)"},
        {"1 step 0.02 0.03", "line 1: unexpected '0.03' after the event"},
    };
    for (const Case& c : cases) {
        InputScript s;
        std::string err;
        EXPECT_FALSE(s.Parse(c.text, err)) << c.text;
        EXPECT_EQ(err, c.error) << c.text;
        EXPECT_TRUE(s.events().empty()) << c.text;
    }
}

TEST(EngineInputScript, AMissingFileIsNamedInTheError) {
    // The directory is missing as well as the file, so opening must fail whatever the working
    // directory is.
    const std::string path =
        (std::filesystem::path(LANERUSH_BINARY_DIR) / "no-such-dir" / "script.txt").string();
    InputScript s;
    std::string err;
    EXPECT_FALSE(s.Load(path, err));
    EXPECT_EQ(err, "cannot open input script '" + path + "'");
}
