// UiBuild — short builders for canvas elements, for scene builders and for overlays that build
// themselves at run time.
//
//     GameObject* panel = ui::Box("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {520, 300}, {0, 0, 0,
//     0.8f}); ui::Label("Title", panel, {0.5f, 1}, {0, -30}, {480, 60}, "Revive?", 48);
//     ui::Picture("Coin", panel, {0, 1}, {40, -40}, {56, 56}, coinSprite);
//
// `anchor` is the point of the parent's rectangle the element hangs from (0..1 each way, y up),
// `pos` the offset of the element's pivot from it in reference pixels, `size` its size. Boxes and
// pictures are centred on `pos`; labels use the anchor as their pivot too, so a label anchored at
// the top left grows to the right and down.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/TextCache.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace engine::ui {

GameObject* Node(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                 Vector2 pos, Vector2 size);
// A rectangle of one colour.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                Vector2 size, Color color);
// A picture, tinted by `tint`.
GameObject* Picture(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                    Vector2 size, std::shared_ptr<Sprite> sprite, Color tint = Color::White());
GameObject* Label(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                  Vector2 size, const std::string& text, int fontSize,
                  TextAnchor align = TextAnchor::MiddleCenter, Color color = Color::White());
// A full-screen (full-parent) rectangle of one colour.
GameObject* Cover(const std::string& name, GameObject* parent, Color color);

}  // namespace engine::ui
