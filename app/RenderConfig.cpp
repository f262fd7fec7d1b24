#include "app/RenderConfig.h"

#include <string>

#include "engine/core/Log.h"

namespace app {

engine::ShadowSettings ShadowsFromConfig(const platform::Settings& settings) {
    engine::ShadowSettings shadows;
    // A value of the wrong kind is reported by Settings itself, which then gives the default.
    shadows.enabled = settings.GetBool("render.shadows", shadows.enabled);
    const std::string text = settings.GetString("render.shadowQuality", "medium");
    if (const auto quality = engine::ShadowSettings::ParseQuality(text))
        shadows.quality = *quality;
    else
        engine::Debug::LogWarning("Setting \"render.shadowQuality\" is \"", text,
                                  "\", none of low, medium, high; using medium");
    return shadows;
}

}  // namespace app
