// The themes' own jump and roll hazards in the colour-blind-safe palette: every part carries the
// colour of its hazard role, theme materials are recoloured once and shared, and the standard
// palette leaves the looks exactly as the themes made them.
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/Accessibility.h"
#include "platform/Application.h"
#include "scenes/run/Themes.h"
#include "scenes/run/TrackFeatures.h"

namespace {

using engine::Color;
using engine::GameObject;
using scenes::run::ThemeBook;

struct Part {
    Color color;
    const engine::Material* material;
};

// The parts of a jump and a roll hazard of every theme, in the order the looks made them.
std::vector<Part> HazardParts(engine::Engine& e, const ThemeBook& book) {
    std::vector<Part> parts;
    engine::Engine::BuildScope scope(e);
    for (int theme = 1; theme <= 9; ++theme)
        for (GameObject* h : {scenes::run::BuildJumpHazard(book.theme(theme), nullptr, {}, 9.f),
                              scenes::run::BuildRollHazard(book.theme(theme), nullptr, {}, 9.f)})
            for (auto* r : h->GetComponentsInChildren<engine::MeshRenderer>(true))
                parts.push_back({r->sharedMaterial()->color, r->sharedMaterial().get()});
    return parts;
}

std::vector<Part> WithPalette(const char* palette, bool twice = false) {
    platform::ApplicationServices services(
        {}, platform::Settings(nlohmann::json{{frontend::Accessibility::kPalette, palette}}),
        nullptr);
    engine::Engine e;
    const ThemeBook book;
    std::vector<Part> parts = HazardParts(e, book);
    if (twice) {
        const std::vector<Part> again = HazardParts(e, book);
        parts.insert(parts.end(), again.begin(), again.end());
    }
    return parts;
}

TEST(RunHazardPalette, ThemeHazardsTakeTheirRoleColoursOnlyInTheSafePalette) {
    const std::vector<Part> standard = WithPalette("standard");
    const std::vector<Part> safe = WithPalette("colourblind", /*twice=*/true);
    ASSERT_EQ(safe.size(), 2 * standard.size());
    ASSERT_FALSE(standard.empty());

    platform::ApplicationServices services(
        {}, platform::Settings(nlohmann::json{{frontend::Accessibility::kPalette, "colourblind"}}),
        nullptr);
    using A = frontend::Accessibility;
    int recoloured = 0;
    for (std::size_t i = 0; i < standard.size(); ++i) {
        SCOPED_TRACE(i);
        const Color want = A::RoleColour(standard[i].color, A::Role::Hazard);
        EXPECT_EQ(safe[i].color.r, want.r);
        EXPECT_EQ(safe[i].color.g, want.g);
        EXPECT_EQ(safe[i].color.b, want.b);
        EXPECT_EQ(safe[i].color.a, want.a);
        // The second hazard of a theme wears the same materials as the first.
        EXPECT_EQ(safe[i + standard.size()].material, safe[i].material);
        if (want.r != standard[i].color.r || want.g != standard[i].color.g ||
            want.b != standard[i].color.b)
            ++recoloured;
    }
    // Red boards, bars and bands, green signs ... among them: far more than a few parts move.
    EXPECT_GT(recoloured, static_cast<int>(standard.size()) / 4);
}

}  // namespace
