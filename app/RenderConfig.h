// RenderConfig — the drawing choices of the game's configuration, for the renderer.
//
//   renderer.SetShadows(app::ShadowsFromConfig(platform::Application::settings()));
//
// Keys (each with its default):
//   "render.shadows"        true      the sun's shadows on or off
//   "render.shadowQuality"  "medium"  "low", "medium" or "high" (engine/render/ShadowSettings.h)
// A value of the wrong kind, or a quality of another name, is reported in the log and the default
// is used instead: a typo in the file never stops the game.
#pragma once

#include "engine/render/ShadowSettings.h"
#include "platform/Settings.h"

namespace app {

engine::ShadowSettings ShadowsFromConfig(const platform::Settings& settings);

}  // namespace app
