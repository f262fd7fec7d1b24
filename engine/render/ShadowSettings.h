// ShadowSettings — the player's switch and quality for the sun's shadows, one per renderer.
//
//     renderer.SetShadows({.enabled = true, .quality = ShadowQuality::High});
//     auto q = ShadowSettings::ParseQuality("medium");   // nullopt for anything else
//
// A scene's first light casts shadows when its `shadows` is on (Light.h) and these allow it. The
// quality picks the size of the shadow map and how many filtered taps soften each shadow edge:
//
//     low       512 texels on the map's longer side, 1 tap   (a 2 x 2 filtered edge)
//     medium   1024 texels,                           4 taps  (a 3 x 3 tent)
//     high     2048 texels,                           9 taps  (a 4 x 4 tent, the softest)
// (the map's other side follows the shape of the view it covers: ShadowFit.h).
//
// The null back end of headless runs draws nothing, so shadows cost it nothing either.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class ShadowQuality { Low, Medium, High };

struct ShadowSettings {
    bool enabled = true;
    ShadowQuality quality = ShadowQuality::Medium;

    int mapSize() const {
        return quality == ShadowQuality::Low ? 512 : quality == ShadowQuality::Medium ? 1024 : 2048;
    }
    int taps() const {
        return quality == ShadowQuality::Low ? 1 : quality == ShadowQuality::Medium ? 4 : 9;
    }

    // "low", "medium" or "high", in any letter case; nothing for any other text.
    static std::optional<ShadowQuality> ParseQuality(std::string_view text);
};

}  // namespace engine
