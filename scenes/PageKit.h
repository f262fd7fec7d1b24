// PageKit — the pieces the 3D pages are built from, in one look: boxes, text, pressable buttons
// and round picture buttons, with a camera and a light. Pages pick buttons by the name of the
// object their ray hits, so every button's named root carries the collider; it is a stop of the
// keys' focus ring too, walked in the order the buttons were made.
//
//     GameObject* play = page::Button("replay", "Play Again", {0, -3, 0}, {6, 1.6f, 0.6f}, green);
//     page::RoundButton("home", media::Pic::Home, {-4, -5, 0}, 1.3f);
#pragma once

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "scenes/media/Pictures.h"

namespace engine {
class Camera;
}

namespace scenes::page {

engine::GameObject* Box(const std::string& name, const engine::Vector3& position,
                        const engine::Vector3& size, const engine::Color& color,
                        engine::Transform* parent = nullptr, bool lit = true);
engine::GameObject* Text(const std::string& name, const std::string& text,
                         const engine::Vector3& position, float characterSize,
                         const engine::Color& color, engine::Transform* parent = nullptr);
// A 3D button in the pages' one look (scenes/frontend/Widgets.h: a pill on a lip, a lit band, a
// caption that fits, a press that sinks it, an optional drawn glyph): the named root carries the
// collider the page's ray hits; the look is children, so scaling a part never stretches the text.
engine::GameObject* Button(const std::string& name, const std::string& label,
                           const engine::Vector3& position, const engine::Vector3& size,
                           const engine::Color& face,
                           std::optional<media::Pic> glyph = std::nullopt);
// A round button showing one of the game's pictures, `diameter` world units across.
engine::GameObject* RoundButton(const std::string& name, media::Pic picture,
                                const engine::Vector3& position, float diameter);
// A flat picture standing in the scene.
engine::GameObject* Sprite(const std::string& name, media::Pic picture,
                           const engine::Vector3& position, float size,
                           engine::Transform* parent = nullptr);
// The page camera ("Main Camera", tagged) at z -12 looking along +z, and a directional light.
engine::Camera* CameraAndLight(const engine::Color& background, float fieldOfView = 55.f);

}  // namespace scenes::page
