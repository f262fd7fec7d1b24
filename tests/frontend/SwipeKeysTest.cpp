// The swipe keys on the menu's settings panel: a press waits for a key, the key is bound (a taken
// one swaps), shown, stored in the config file and mapped by the engine at once; reserved keys, a
// press elsewhere and Escape leave the binding alone; a hand-edited file never leaves a swipe
// without a key or a key with two swipes.
#include <array>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/render/TextMesh.h"
#include "frontend/SwipeKeys.h"
#include "promo/AdManager.h"
#include "tests/frontend/FrontendTestSupport.h"

namespace {

using engine::KeyCode;
using engine::SwipeDirection;
using frontend::SwipeKeys;
using frontendtest::FrontendFixture;

class SwipeKeysRow : public FrontendFixture {
  protected:
    SwipeKeysRow() {
        services_.SetSettingsFile(folder_ / "config" / "config.json");
        platform::PlayerPrefs::SetString("IsGotWelcomeGift", "true");
        eng.LoadSceneNow(0);
        EXPECT_TRUE(waitForScene("Menu"));
        // The launch popup had its turn: the menu's own keys are tested here, with no modal
        // popup over the page.
        if (AdManager::instance) AdManager::instance->Sessionpopupopened = true;
        seconds(2.5f);
        tap("Settings");
        seconds(1.2f);
    }
    std::string caption(const std::string& button) {
        auto* label = engine::GameObject::Find(button + "Label");
        return label ? label->GetComponent<engine::TextMesh>()->text : "";
    }
    nlohmann::json stored() {
        std::ifstream in(folder_ / "config" / "config.json");
        std::stringstream ss;
        ss << in.rdbuf();
        return nlohmann::json::parse(ss.str(), nullptr, false);
    }
    std::string mapped(KeyCode key) {
        SwipeDirection dir;
        return eng.input().SwipeForKey(key, dir) ? engine::SwipeName(dir) : "-";
    }
};

TEST_F(SwipeKeysRow, APressWaitsForAKeyThenBindsShowsStoresAndMapsIt) {
    EXPECT_EQ(caption("KeyLeft"), "LEFT  A");
    EXPECT_EQ(caption("KeyRight"), "RIGHT  D");
    EXPECT_EQ(caption("KeyUp"), "UP  W");
    EXPECT_EQ(caption("KeyDown"), "DOWN  S");

    tap("KeyLeft");
    EXPECT_EQ(caption("KeyLeft"), "PRESS A KEY");
    frames(3);  // nothing pressed yet: still waiting
    EXPECT_EQ(caption("KeyLeft"), "PRESS A KEY");
    key(KeyCode::J);
    EXPECT_EQ(caption("KeyLeft"), "LEFT  J");
    EXPECT_EQ(stored()["controls.swipeLeft"], "J");
    EXPECT_EQ(mapped(KeyCode::J), "left");
    EXPECT_EQ(mapped(KeyCode::A), "-");

    // Right takes J: Left gets Right's D, both shown and stored.
    tap("KeyRight");
    key(KeyCode::J);
    EXPECT_EQ(caption("KeyRight"), "RIGHT  J");
    EXPECT_EQ(caption("KeyLeft"), "LEFT  D");
    EXPECT_EQ(stored()["controls.swipeRight"], "J");
    EXPECT_EQ(stored()["controls.swipeLeft"], "D");
    EXPECT_EQ(mapped(KeyCode::J), "right");
    EXPECT_EQ(mapped(KeyCode::D), "left");
    EXPECT_EQ(mapped(KeyCode::LeftArrow), "left");  // the arrows stay
}

TEST_F(SwipeKeysRow, ReservedKeysAPressElsewhereAndEscapeLeaveTheKeyAsItWas) {
    const struct {
        const char* what;
        std::function<void()> answer;
    } cases[] = {
        {"Space", [&] { key(KeyCode::Space); }},
        {"Tab", [&] { key(KeyCode::Tab); }},
        {"an arrow", [&] { key(KeyCode::UpArrow); }},
        {"a press on the board", [&] { tap("SettingsBoard"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tap("KeyUp");
        ASSERT_EQ(caption("KeyUp"), "PRESS A KEY");
        c.answer();
        EXPECT_EQ(caption("KeyUp"), "UP  W");
        EXPECT_EQ(mapped(KeyCode::W), "up");
    }
    tap("KeyUp");
    key(KeyCode::Escape);
    EXPECT_EQ(SwipeKeys::Bound(SwipeDirection::Up), KeyCode::W);
    EXPECT_FALSE(stored().contains("controls.swipeUp")) << stored().dump();
}

TEST_F(SwipeKeysRow, TheFocusRingsEnterStartsTheWaitWithoutAnsweringIt) {
    ASSERT_TRUE(focusOn("KeyDown"));
    key(KeyCode::Return);
    EXPECT_EQ(caption("KeyDown"), "PRESS A KEY");
    key(KeyCode::K);
    EXPECT_EQ(caption("KeyDown"), "DOWN  K");
    EXPECT_EQ(mapped(KeyCode::K), "down");
}

TEST(SwipeKeysStored, AHandEditedFileAlwaysGivesFourDistinctUsableKeys) {
    const struct {
        nlohmann::json file;
        std::array<KeyCode, 4> keys;  // left, right, up, down
    } cases[] = {
        {nlohmann::json::object(), {KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::S}},
        {{{"controls.swipeLeft", "j"}, {"controls.swipeDown", "F5"}},
         {KeyCode::J, KeyCode::D, KeyCode::W, KeyCode::F5}},
        // unknown, reserved, not a string: the defaults
        {{{"controls.swipeLeft", "Nope"},
          {"controls.swipeRight", "Escape"},
          {"controls.swipeUp", 7}},
         {KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::S}},
        // a key twice: the second falls back to its own default
        {{{"controls.swipeLeft", "K"}, {"controls.swipeRight", "K"}},
         {KeyCode::K, KeyCode::D, KeyCode::W, KeyCode::S}},
        // ... or, when an earlier direction holds that default, to a default nobody holds
        {{{"controls.swipeLeft", "D"}, {"controls.swipeRight", "D"}},
         {KeyCode::D, KeyCode::A, KeyCode::W, KeyCode::S}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.dump());
        platform::ApplicationServices services({}, platform::Settings(c.file), nullptr);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(SwipeKeys::Bound(static_cast<SwipeDirection>(i)), c.keys[i]) << i;
    }
}

}  // namespace
