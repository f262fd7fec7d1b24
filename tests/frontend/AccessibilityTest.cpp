// The accessibility choices on the menu's settings panel: each press steps its choice, shows it,
// applies it and writes it into the config file; the colour-blind palette moves the signal hues
// apart and leaves greys alone.
#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "frontend/Accessibility.h"
#include "frontend/MenuPage.h"
#include "tests/frontend/FrontendTestSupport.h"

namespace {

using frontend::Accessibility;
using frontendtest::FrontendFixture;

class AccessibilityRow : public FrontendFixture {
  protected:
    // The settings file is named before the scene loads, so presses write into the test's own
    // folder. The launch popup gets its turn before Settings is tapped, since its shade would take
    // the press, and the waits let the buttons come in.
    AccessibilityRow() {
        services_.SetSettingsFile(folder_ / "config" / "config.json");
        platform::PlayerPrefs::SetString("IsGotWelcomeGift", "true");
        eng.LoadSceneNow(0);
        EXPECT_TRUE(waitForScene("Menu"));
        LaunchPopupHadItsTurn();
        seconds(2.5f);
        tap("Settings");
        seconds(1.2f);
    }
    // The caption sits on a separate object named after the button with "Label" added. A label
    // that cannot be found gives an empty string, which fails the comparison with a plain message.
    std::string caption(const std::string& button) {
        auto* label = engine::GameObject::Find(button + "Label");
        return label ? label->GetComponent<engine::TextMesh>()->text : "";
    }
    // Reads the file from disk again on each call, so a match proves the press was written and not
    // merely held in memory. With exceptions off, a missing or malformed file parses to a
    // discarded value instead of throwing.
    nlohmann::json stored() {
        std::ifstream in(folder_ / "config" / "config.json");
        std::stringstream ss;
        ss << in.rdbuf();
        return nlohmann::json::parse(ss.str(), nullptr, false);
    }
};

TEST_F(AccessibilityRow, EachPressStepsShowsAppliesAndStoresItsChoice) {
    EXPECT_EQ(caption("ReducedMotion"), "MOTION FULL");
    EXPECT_EQ(caption("Palette"), "COLOURS STANDARD");
    EXPECT_EQ(caption("TextSize"), "TEXT 100%");
    const struct {
        const char* button;
        const char* key;
        // Each list runs past the point where the choice wraps round, and ends on a value other
        // than the default, so the checks after the loop can tell an applied choice from an
        // untouched one. Text size goes 100, 125, 150, back to 100, then 125.
        std::vector<std::pair<std::string, nlohmann::json>> steps;  // caption, stored value
    } rows[] = {
        {"ReducedMotion",
         Accessibility::kReducedMotion,
         {{"MOTION REDUCED", true}, {"MOTION FULL", false}, {"MOTION REDUCED", true}}},
        {"Palette",
         Accessibility::kPalette,
         {{"COLOURS SAFE", "colourblind"},
          {"COLOURS STANDARD", "standard"},
          {"COLOURS SAFE", "colourblind"}}},
        {"TextSize",
         Accessibility::kTextSize,
         {{"TEXT 125%", 125}, {"TEXT 150%", 150}, {"TEXT 100%", 100}, {"TEXT 125%", 125}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        for (const auto& [shown, value] : row.steps) {
            tap(row.button);
            EXPECT_EQ(caption(row.button), shown);
            // The JSON type counts as well as the value: motion is stored as a boolean, the
            // palette as a string and the text size as a whole number of percent.
            EXPECT_EQ(stored()[row.key], value) << stored().dump();
        }
    }
    EXPECT_TRUE(Accessibility::ReducedMotion());
    EXPECT_TRUE(Accessibility::SafePalette());
    // The stored 125 percent reaches the text code as a factor of 1.25.
    EXPECT_FLOAT_EQ(engine::Text::sizeScale, 1.25f);
    // One key for each choice and nothing else in the file.
    EXPECT_EQ(stored().size(), 3u);
}

TEST(AccessibilityPalette, TheSafePaletteMovesSignalHuesApartAndKeepsGreys) {
    using engine::Color;
    // SignalColour is static and takes no settings, so it follows the services object built last.
    // This one has empty settings, which means the standard palette; the one named safe takes over
    // further down.
    platform::ApplicationServices standard({}, platform::Settings(nlohmann::json::object()),
                                           nullptr);
    const Color red{0.9f, 0.12f, 0.12f}, green{0.25f, 0.7f, 0.2f}, grey{0.5f, 0.52f, 0.55f};
    // Compared exactly, without a tolerance: the standard palette must hand colours back
    // untouched.
    for (const Color& c : {red, green, grey}) {
        const Color same = Accessibility::SignalColour(c);
        EXPECT_EQ(same.r, c.r);
        EXPECT_EQ(same.g, c.g);
        EXPECT_EQ(same.b, c.b);
    }
    platform::ApplicationServices safe(
        {}, platform::Settings(nlohmann::json{{Accessibility::kPalette, "colourblind"}}), nullptr);
    // In each expected colour the strongest channel keeps its level while the hue moves: red stays
    // at 0.9, green at 0.7, blue at 0.95. Grey and white come back as they went in.
    const struct {
        Color in;
        Color out;
    } cases[] = {
        {red, {0.9f, 0.395f, 0.f}},                   // vermilion at red's brightness
        {green, {0.f, 0.7f, 0.506f}},                 // bluish green
        {{0.15f, 0.4f, 0.95f}, {0.f, 0.61f, 0.95f}},  // blue
        {grey, grey},
        {{1.f, 1.f, 1.f}, {1.f, 1.f, 1.f}},
    };
    for (const auto& c : cases) {
        const Color got = Accessibility::SignalColour(c.in);
        EXPECT_NEAR(got.r, c.out.r, 0.01f);
        EXPECT_NEAR(got.g, c.out.g, 0.01f);
        EXPECT_NEAR(got.b, c.out.b, 0.01f);
    }
}

TEST(AccessibilityPalette, TheSafePaletteTellsHazardsFromPickupsByRole) {
    using engine::Color;
    using Role = Accessibility::Role;
    const Color crate{0.45f, 0.28f, 0.12f}, wood{0.70f, 0.48f, 0.24f}, coin{1.f, 0.80f, 0.12f},
        magnet{0.9f, 0.12f, 0.12f}, metal{0.35f, 0.35f, 0.4f};
    platform::ApplicationServices standard({}, platform::Settings(nlohmann::json::object()),
                                           nullptr);
    EXPECT_EQ(Accessibility::RoleColour(crate, Role::Hazard).r, crate.r);  // standard: as built
    platform::ApplicationServices safe(
        {}, platform::Settings(nlohmann::json{{Accessibility::kPalette, "colourblind"}}), nullptr);
    enum Hue { Blue, Orange, Yellow, Grey };
    // Sorts a colour into a coarse hue, so the test does not depend on exact values. What matches
    // no rule falls through to Grey, so an unexpected colour fails each case that wants a real
    // hue.
    auto hueOf = [](Color c) {
        const float top = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
        // A spread under a quarter of the brightest channel counts as grey. Metal has 0.4 - 0.35 =
        // 0.05, below 0.1.
        if (top - low < 0.25f * top) return Grey;
        if (c.b > c.r && c.b > c.g) return Blue;
        // The limits are strict enough that an unchanged coin fails: its green of 0.80 is not
        // above 0.8 * 1.0, so it has to be recoloured to pass as Yellow.
        if (c.r > 0.8f && c.g > 0.8f * c.r && c.b < 0.3f) return Yellow;
        if (c.r >= 0.75f && c.g < 0.6f && c.b < 0.2f) return Orange;
        return Grey;
    };
    // The same magnet and crate appear under both roles, Blue as hazards and Yellow as pickups, so
    // the role must decide and not the input colour alone. Crate and wood are both hazards, yet
    // must end in different hues.
    const struct {
        Color in;
        Role role;
        Hue hue;
    } cases[] = {
        {crate, Role::Hazard, Blue},  {wood, Role::Hazard, Orange},   {magnet, Role::Hazard, Blue},
        {coin, Role::Pickup, Yellow}, {magnet, Role::Pickup, Yellow}, {crate, Role::Pickup, Yellow},
        {metal, Role::Hazard, Grey},
    };
    for (const auto& c : cases) {
        const Color got = Accessibility::RoleColour(c.in, c.role);
        EXPECT_EQ(hueOf(got), c.hue) << got.r << " " << got.g << " " << got.b;
    }
}

}  // namespace
