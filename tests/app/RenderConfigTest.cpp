/*
 * Feeds small JSON configs through platform::Settings to app::ShadowsFromConfig and compares the
 * resulting shadow settings.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/RenderConfig.h"

namespace {

// The shadow keys of the config file: read when usable, the defaults (on, medium) otherwise.
TEST(AppRenderConfig, ShadowKeysAndTheirDefaults) {
    using engine::ShadowQuality;
    // Each key falls back by itself: shadows can be off while quality stays Medium. "High" shows
    // that case is ignored; an unknown word such as "ultra" or a value of the wrong type gives the
    // default.
    const struct {
        const char* json;
        bool enabled;
        ShadowQuality quality;
    } cases[] = {
        {R"({})", true, ShadowQuality::Medium},
        {R"({"render.shadows": false})", false, ShadowQuality::Medium},
        {R"({"render.shadows": true, "render.shadowQuality": "low"})", true, ShadowQuality::Low},
        {R"({"render.shadowQuality": "High"})", true, ShadowQuality::High},
        {R"({"render.shadowQuality": "ultra"})", true, ShadowQuality::Medium},
        {R"({"render.shadowQuality": 3, "render.shadows": "no"})", true, ShadowQuality::Medium},
    };
    for (const auto& c : cases) {
        const engine::ShadowSettings s =
            app::ShadowsFromConfig(platform::Settings(nlohmann::json::parse(c.json)));
        EXPECT_EQ(s.enabled, c.enabled) << c.json;
        EXPECT_EQ(s.quality, c.quality) << c.json;
    }
}

}  // namespace
