// The menu's attract mode: 30 s untouched start the bot's demo run behind its banner, any key or
// press brings the menu back at once, and the demo never reaches the player's progress: the
// stored files are byte-identical afterwards and the live records are as they were.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "bots/AttractDemo.h"
#include "engine/ui/Text.h"
#include "frontend/AttractMode.h"
#include "frontend/MenuPage.h"
#include "progress/SaveData.h"
#include "progress/SaveLoadManager.h"
#include "run/runner/PlyerMStright.h"
#include "tests/frontend/FrontendTestSupport.h"

namespace {

namespace fs = std::filesystem;
using bots::AttractDemo;
using frontendtest::FrontendFixture;
using platform::PlayerPrefs;

std::map<fs::path, std::string> FilesUnder(const fs::path& folder) {
    std::map<fs::path, std::string> files;
    for (const auto& f : fs::recursive_directory_iterator(folder)) {
        if (!f.is_regular_file()) continue;
        std::ifstream in(f.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        files[fs::relative(f.path(), folder)] = ss.str();
    }
    return files;
}

class Attract : public FrontendFixture {
  protected:
    Attract() {
        AttractDemo::scratchParent = folder_ / "cache";
        PlayerPrefs::SetString("IsGotWelcomeGift", "true");
        PlayerPrefs::SetInt("CoinsEarned", 250);
        eng.LoadSceneNow(0);
        EXPECT_TRUE(waitForScene("Menu"));
        LaunchPopupHadItsTurn();
        seconds(2.f);  // the page has come in
        watch = engine::FindObjectOfType<frontend::AttractMode>();
        SaveData::Instance().HighScore = 900;
        SaveLoadManager::SaveGame();
        PlayerPrefs::Save();
    }
    // Runs until the demo plays (at most `limit` seconds); true when it does.
    bool waitForDemo(float limit) {
        for (int i = 0; i < static_cast<int>(limit / frontendtest::kFrame); ++i) {
            if (AttractDemo::running() && scene() == AttractDemo::kRunScene) return true;
            eng.RunFrame(frontendtest::kFrame);
        }
        return false;
    }
    frontend::AttractMode* watch = nullptr;
};

TEST_F(Attract, ThirtySecondsUntouchedStartTheDemoAndAnyInputPutsTheCountBack) {
    ASSERT_NE(watch, nullptr);
    EXPECT_FLOAT_EQ(watch->idleSeconds, 30.f);
    seconds(20.f);
    key(engine::KeyCode::Space);  // a key on the menu: the count starts again
    EXPECT_LT(watch->idle(), 0.1f);
    seconds(20.f);
    tapAt({5, 5});  // a press on nothing is input too
    seconds(29.f);
    EXPECT_FALSE(AttractDemo::running());
    EXPECT_EQ(scene(), "Menu");
    ASSERT_TRUE(waitForDemo(3.f));
    auto* banner = engine::GameObject::Find("DemoBannerLabel");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetComponent<engine::Text>()->text, "press any key");
}

// Each way back from the demo returns to the menu at once and puts everything back.
TEST_F(Attract, AnyInputEndsTheDemoAndTheStoredProgressIsByteIdentical) {
    const fs::path data = folder_.path();
    const struct {
        const char* what;
        bool byKey;
    } ways[] = {{"a key", true}, {"a press", false}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        const auto before = FilesUnder(data);
        ASSERT_TRUE(waitForDemo(40.f));
        const fs::path scratch = AttractDemo::live()->scratch();
        EXPECT_TRUE(fs::exists(scratch / "prefs.json")) << "the demo plays on a copy";
        seconds(6.f);  // the bot plays: the run writes what runs write
        EXPECT_EQ(scene(), AttractDemo::kRunScene);
        ASSERT_TRUE(PlyerMStright::playerStraight);
        EXPECT_GT(PlyerMStright::playerStraight->transform().position().z, 30.f)
            << "the bot is running";
        PlayerPrefs::SetInt("CoinsEarned", 99999);
        SaveData::Instance().HighScore = 123456;
        SaveLoadManager::SaveGame();
        PlayerPrefs::Save();

        if (way.byKey)
            key(engine::KeyCode::Return);
        else
            tapAt({640, 360});
        frames(2);
        EXPECT_FALSE(AttractDemo::running());
        EXPECT_EQ(scene(), "Menu");
        EXPECT_FALSE(fs::exists(scratch));
        EXPECT_EQ(PlayerPrefs::GetInt("CoinsEarned"), 250);
        EXPECT_EQ(SaveData::Instance().HighScore, 900);
        PlayerPrefs::Save();
        SaveLoadManager::SaveGame();
        EXPECT_EQ(FilesUnder(data), before);
        seconds(2.f);  // the menu page comes in again and its idle count restarts
    }
}

}  // namespace
