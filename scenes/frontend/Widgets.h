// Widgets — the pieces the front-end page builders assemble: 3D boxes, texts and buttons picked by
// ray, and screen-space canvas texts, panels, rings and buttons.
//
//     GameObject* play = Button3D({.name = "PlayButton", .label = "PLAY", .position = {0, -2, -6},
//                                  .size = {3.6f, 1.2f, 0.4f}, .face = kGreen});
//     engine::Text* coins = UiText(canvas, "TotalCoins", "0", {.anchor = {1, 1}, .pos = {-30,
//     -30}});
//
// A 3D button is a named root with the box collider the page's ray hits; its look is children
// (scaling a part never stretches the text). Every page button has the one shape: a pill (a round
// button when it is as high as it is wide) with a lit band along its top, standing on a darker lip
// that shows under it; a press sinks the cap (face, band, icon, label) onto the lip. Its label
// shrinks to stay inside the face and may follow a drawn icon. Every button also carries a
// Focusable, so keys and the pad walk it in `focusOrder`.
//
// Canvas text comes in a few sizes (the type scale, kFont* below): titles, headings, button labels,
// body text and small print.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "scenes/media/Pictures.h"

namespace engine {
class Canvas;
class Image;
class Text;
class Button;
class Sprite;
}  // namespace engine

namespace scenes::frontend {

inline const engine::Color kGreen{0.20f, 0.70f, 0.30f};
inline const engine::Color kRed{0.82f, 0.25f, 0.22f};
inline const engine::Color kBlue{0.22f, 0.45f, 0.85f};
inline const engine::Color kOrange{0.95f, 0.55f, 0.12f};
inline const engine::Color kPurple{0.55f, 0.30f, 0.80f};
inline const engine::Color kGold{1.f, 0.84f, 0.2f};

engine::GameObject* Box(const std::string& name, const engine::Vector3& position,
                        const engine::Vector3& size, const engine::Color& color,
                        engine::Transform* parent = nullptr);
engine::GameObject* Label3D(const std::string& name, const std::string& text,
                            const engine::Vector3& position, float characterSize,
                            const engine::Color& color, engine::Transform* parent = nullptr);

struct Button3DDef {
    std::string name;
    std::string label;
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 size{3, 1, 0.4f};
    engine::Color face = kGreen;
    float labelSize = 0.1f;
    int focusOrder = 0;
    bool backKey = false;
    engine::Transform* parent = nullptr;
    std::optional<media::Pic> icon{};  // a drawn glyph before the label (alone without one)
};
engine::GameObject* Button3D(const Button3DDef& def);

// The main camera and a light; the camera looks along +z from `position`.
engine::GameObject* CameraAndLight(const engine::Vector3& position, const engine::Color& background,
                                   float pitch = 0.f);

// A screen-space canvas that survives nothing (it belongs to the page's scene).
engine::GameObject* PageCanvas(const std::string& name, int sortingOrder = 0);

struct UiPlace {
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 pos{0, 0};
    engine::Vector2 size{300, 60};
};
engine::Text* UiText(engine::GameObject* parent, const std::string& name, const std::string& text,
                     const UiPlace& place, int fontSize = 32,
                     const engine::Color& color = engine::Color::White());
// The game's one panel and button shape: a rounded rectangle, a little lighter along its top edge
// and darker along its bottom one. RoundCorners turns any image into it (screen-covering boards
// stay square: their corners are off the screen anyway, and a fade must fill the corners).
inline constexpr float kCornerRadius = 18.f;  // screen pixels
std::shared_ptr<engine::Sprite> RoundedSprite();
// A canvas button's face: the rounded shape with a lit line under its top edge and a darker lip
// kButtonLip pixels high along its bottom (pressed, the control's tint darkens it all).
inline constexpr float kButtonLip = 5.f;
std::shared_ptr<engine::Sprite> ButtonSprite();

// The canvas type scale (font sizes in pixels): every page picks its texts from these.
inline constexpr int kFontTitle = 56;
inline constexpr int kFontHeading = 40;
inline constexpr int kFontButton = 34;
inline constexpr int kFontBody = 26;
inline constexpr int kFontSmall = 18;
void RoundCorners(engine::Image* image);

// A panel; rounded unless it is as large as the screen.
engine::Image* UiPanel(engine::GameObject* parent, const std::string& name, const UiPlace& place,
                       const engine::Color& color);
// A radial ring that fills clockwise from the top.
engine::Image* UiRing(engine::GameObject* parent, const std::string& name, const UiPlace& place,
                      const engine::Color& color);
// A canvas button with a label; it is a focus stop too.
engine::Button* UiButton(engine::GameObject* parent, const std::string& name,
                         const std::string& label, const UiPlace& place, const engine::Color& face,
                         int focusOrder, bool backKey = false);

// A drawn glyph on a canvas button made by UiButton: before its label, or alone in the middle
// when the button has no caption of its own (`alone` drops the label). `mirror` flips it (a
// "next" arrow from the back arrow).
engine::Image* UiIcon(engine::Button* button, media::Pic glyph, bool alone = false,
                      bool mirror = false);

}  // namespace scenes::frontend

namespace scenes::frontend {
// The game's one event dispatcher (kept across scene loads); made by whichever page comes first.
void EnsureEventManager();
}  // namespace scenes::frontend
