#include "frontend/Accessibility.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"
#include "platform/Application.h"

namespace frontend {

namespace {

using platform::Application;

// A palette that stays distinct under the common kinds of colour blindness (after Okabe and Ito),
// by hue band: where each of the game's signal hues goes.
struct Band {
    float upToHue;  // degrees
    engine::Color colour;
};
constexpr Band kSafeBands[] = {
    {15, {0.84f, 0.37f, 0.00f}},   // red -> vermilion
    {40, {0.90f, 0.62f, 0.00f}},   // orange
    {70, {0.94f, 0.89f, 0.26f}},   // yellow
    {170, {0.00f, 0.62f, 0.45f}},  // green -> bluish green
    {205, {0.34f, 0.71f, 0.91f}},  // cyan -> sky blue
    {260, {0.00f, 0.45f, 0.70f}},  // blue
    {330, {0.80f, 0.47f, 0.65f}},  // purple -> reddish purple
    {360, {0.84f, 0.37f, 0.00f}},  // back to red
};

float Hue(const engine::Color& c, float top, float span) {
    float h = 0;
    if (top == c.r)
        h = 60.f * std::fmod((c.g - c.b) / span, 6.f);
    else if (top == c.g)
        h = 60.f * ((c.b - c.r) / span + 2.f);
    else
        h = 60.f * ((c.r - c.g) / span + 4.f);
    return h < 0 ? h + 360.f : h;
}

// The role palette: hazards blue / orange, pickups yellow (after Okabe and Ito, pushed to full
// strength so they read on the track's greens and greys).
constexpr engine::Color kHazardDark{0.00f, 0.35f, 1.00f}, kHazardLight{1.00f, 0.45f, 0.00f},
    kPickup{1.00f, 0.92f, 0.10f};

engine::Color AtBrightness(engine::Color out, float top, float alpha) {
    const float outTop = std::max({out.r, out.g, out.b});
    const float k = top / outTop;
    return {std::min(1.f, out.r * k), std::min(1.f, out.g * k), std::min(1.f, out.b * k), alpha};
}

}  // namespace

bool Accessibility::ReducedMotion() {
    return Application::settings().GetBool(kReducedMotion, false);
}

bool Accessibility::SafePalette() {
    return Application::settings().GetString(kPalette, "standard") == "colourblind";
}

int Accessibility::TextSize() {
    const int size = Application::settings().GetInt(kTextSize, 100);
    return std::find(std::begin(kTextSizes), std::end(kTextSizes), size) != std::end(kTextSizes)
               ? size
               : 100;
}

std::string Accessibility::Step(Access which) {
    switch (which) {
        case Access::ReducedMotion:
            Application::ChangeSetting(kReducedMotion, !ReducedMotion());
            break;
        case Access::Palette:
            Application::ChangeSetting(kPalette, SafePalette() ? "standard" : "colourblind");
            break;
        case Access::TextSize: {
            const int* now = std::find(std::begin(kTextSizes), std::end(kTextSizes), TextSize());
            const int* next = now + 1 == std::end(kTextSizes) ? std::begin(kTextSizes) : now + 1;
            Application::ChangeSetting(kTextSize, *next);
            break;
        }
    }
    Apply();
    return Caption(which);
}

std::string Accessibility::Caption(Access which) {
    switch (which) {
        case Access::ReducedMotion:
            return ReducedMotion() ? "MOTION REDUCED" : "MOTION FULL";
        case Access::Palette:
            return SafePalette() ? "COLOURS SAFE" : "COLOURS STANDARD";
        case Access::TextSize:
            break;
    }
    return "TEXT " + std::to_string(TextSize()) + "%";
}

void Accessibility::Apply() {
    engine::Text::sizeScale = TextSize() / 100.f;
}

engine::Color Accessibility::SignalColour(engine::Color c) {
    if (!SafePalette()) return c;
    const float top = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    const float span = top - low;
    if (top <= 0.f || span / top < 0.25f) return c;  // a grey: no hue to confuse
    const float hue = Hue(c, top, span);
    engine::Color out = kSafeBands[0].colour;
    for (const Band& band : kSafeBands)
        if (hue < band.upToHue) {
            out = band.colour;
            break;
        }
    return AtBrightness(out, top, c.a);
}

engine::Color Accessibility::RoleColour(engine::Color c, Role role) {
    if (!SafePalette()) return c;
    const float top = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    if (top <= 0.f || (top - low) / top < 0.25f) return c;  // a grey: no hue to confuse
    if (role == Role::Pickup) return AtBrightness(kPickup, std::max(top, 0.85f), c.a);
    // Hazards: the lighter parts orange, the darker ones blue, both bright enough to stand out.
    const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return luma >= 0.45f ? AtBrightness(kHazardLight, std::max(top, 0.8f), c.a)
                         : AtBrightness(kHazardDark, std::max(top, 0.75f), c.a);
}

}  // namespace frontend
