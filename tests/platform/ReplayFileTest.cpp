/*
 * Turns a sample replay into text and back, then feeds damaged variants of that text to Parse,
 * which has to refuse each one with a fitting reason. The variants are made in two ways. Editing
 * the written text leaves its checksum out of step with the content, while changing the value
 * first and then writing it gives a matching checksum, so the refusal has to come from a check of
 * the content itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ReplayFile.h"

namespace {

platform::Replay Sample() {
    platform::Replay r;
    r.version = "1.2.3";
    r.seed = 42;
    r.scene = "Game_Single_New";
    r.character = "Player3";
    r.frames = 600;
    r.headless = false;
    r.screenWidth = 1920;
    r.screenHeight = 1080;
    r.endCause = "input script";
    r.files["prefs.json"] = "{\"CoinsEarned\": 7}\n";
    // 0.300000012 is the float nearest to 0.3 printed with nine significant digits, which is
    // enough to read the same float back.
    r.input =
        "10 swipe left\n20 key down Space\n21 key up Space\n30 pointer down 640 360\n"
        "40 tilt 0.300000012 0 -1\n50 text hi there\n";
    return r;
}

TEST(PlatformReplayFile, WritesAndReadsBackEveryField) {
    const std::string text = Sample().Write();
    platform::Replay back;
    std::string error;
    ASSERT_TRUE(platform::Replay::Parse(text, "1.2.3", back, error)) << error;
    EXPECT_EQ(back.seed, 42u);
    EXPECT_EQ(back.scene, "Game_Single_New");
    EXPECT_EQ(back.character, "Player3");
    EXPECT_EQ(back.frames, 600u);
    EXPECT_FALSE(back.headless);
    EXPECT_EQ(back.screenWidth, 1920);
    EXPECT_EQ(back.screenHeight, 1080);
    EXPECT_EQ(back.endCause, "input script");
    EXPECT_EQ(back.files, Sample().files);
    EXPECT_EQ(back.input, Sample().input);
    // Writing the parsed replay again must give the same text, which also covers the version, as
    // no line above compares it.
    EXPECT_EQ(back.Write(), text);
}

// Whatever is wrong with a file, it is refused with a reason, never played.
TEST(PlatformReplayFile, RefusesForeignTamperedAndDamagedFiles) {
    const std::string good = Sample().Write();
    // Edits only the first match. The text must occur in the sample, because replace throws when
    // find returns npos.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    auto resigned = [](platform::Replay r) { return r.Write(); };
    platform::Replay badFile = Sample(), badInput = Sample(), noScene = Sample();
    badFile.files["../../.bashrc"] = "rm -rf ~";
    badInput.input = "10 jump\n";
    noScene.scene.clear();
    platform::Replay noScreen = Sample();
    // A width can be refused for being too large as well: 1920 is accepted above, 20000 is not.
    noScreen.screenWidth = 20000;
    struct Case {
        const char* what;
        std::string text;
        const char* running;
        std::string reason;
    };
    const Case cases[] = {
        {"empty", "", "1.2.3", "not a Lane Rush replay"},
        {"an input script", "10 swipe left\n", "1.2.3", "not a Lane Rush replay"},
        {"the older format", replaced("replay 2", "replay 1"), "1.2.3", "replay format (1)"},
        {"a changed input line", replaced("10 swipe left", "10 swipe right"), "1.2.3",
         "changed since it was recorded"},
        {"a changed seed", replaced("seed 42", "seed 43"), "1.2.3", "changed since"},
        {"cut short", good.substr(0, good.size() / 2), "1.2.3", "no checksum"},
        {"another version", good, "1.2.4",
         "recorded by Lane Rush 1.2.3, and this is Lane Rush 1.2.4"},
        {"a file it may not carry", resigned(badFile), "1.2.3", "not a file it may carry"},
        {"an unknown event", resigned(badInput), "1.2.3", "input is damaged (line 1"},
        {"no scene", resigned(noScene), "1.2.3", "scene: not a name"},
        {"a screen of no size", resigned(noScreen), "1.2.3", "screen: not a width and a height"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Replay r;
        std::string error;
        EXPECT_FALSE(platform::Replay::Parse(c.text, c.running, r, error));
        // Looks for a part of the message, so the wording around the reason may change freely.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
