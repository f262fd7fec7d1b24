// Decor — the moving ornaments the front-end pages share: a turning fan of light rays behind a
// title or a prize, a coin spinning on its upright axis, and a blinking badge on a button.
//
//     Rays("TitleRays", {0, 2.7f, -3.8f}, 2.4f, kGold);           // turns half a circle every 3 s
//     SpinningCoin("StoreCoin", {-4, 4.4f, -1}, 0.7f, 120.f);     // degrees per second
//     Badge("NewBadge", "NEW", missionsButton, {1.2f, 0.4f, -0.2f});
//
// Each ornament is built from plain boxes, cylinders and texts and carries the shared behaviour
// that moves it (raysAnim, RotateAa, blinkEffect); nothing here keeps state of its own.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace scenes::frontend {

// `count` translucent spokes of length `radius` around `position`, turning about their centre.
engine::GameObject* Rays(const std::string& name, const engine::Vector3& position, float radius,
                         const engine::Color& color, engine::Transform* parent = nullptr,
                         int count = 12);
// A gold coin `diameter` across, face on to the camera, turning `speed` degrees a second.
engine::GameObject* SpinningCoin(const std::string& name, const engine::Vector3& position,
                                 float diameter, float speed, engine::Transform* parent = nullptr);
// A small red tag with a word on it that swells and flushes yellow every second.
engine::GameObject* Badge(const std::string& name, const std::string& word,
                          engine::GameObject* button, const engine::Vector3& localPosition);

}  // namespace scenes::frontend
