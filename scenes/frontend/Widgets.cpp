/*
 * Makes the building blocks the front-end scenes share: 3D boxes, labels and pill-shaped buttons,
 * and canvas texts, panels, rings and buttons. The 3D button is put together from the smaller
 * pieces and hands its moving parts to the press behaviour. The canvas widgets start from one
 * helper that places a rectangle, and those with rounded corners draw with small textures painted
 * in code, kept for the life of the process and shared. The functions return the new object or
 * component, so callers go on setting it up themselves.
 */
#include "scenes/frontend/Widgets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/interaction/Focusable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/EventManager.h"
#include "frontend/LabelFit.h"
#include "frontend/PressDip.h"

namespace scenes::frontend {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The size goes into the box's scale, so a child of a box would be stretched with it; hang further
// parts from an unscaled parent, as Button3D does. With a parent the position counts in the
// parent's space, without one in the world's.
GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                const Color& color, engine::Transform* parent) {
    GameObject* obj = GameObject::Create(name);
    if (parent) obj->transform().SetParent(parent, false);
    obj->transform().setLocalPosition(position);
    obj->transform().setLocalScale(size);
    obj->AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Cube),
                                            engine::Material::Lit(color));
    return obj;
}

GameObject* Label3D(const std::string& name, const std::string& text, const Vector3& position,
                    float characterSize, const Color& color, engine::Transform* parent) {
    GameObject* obj = GameObject::Create(name);
    if (parent) obj->transform().SetParent(parent, false);
    obj->transform().setLocalPosition(position);
    auto* mesh = obj->AddComponent<engine::TextMesh>(text);
    // The font size is the same for all these labels, so characterSize alone sets how large one
    // appears.
    mesh->fontSize = 64;
    mesh->characterSize = characterSize;
    mesh->bold = true;
    mesh->setColor(color);
    return obj;
}

namespace {

// Multiplies the colour and leaves alpha alone: k = 0.6 turns a channel of 0.5 into 0.3.
Color Shade(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Moves c towards `to`: t = 0 keeps c, t = 1 gives the other colour, and alpha stays c's. A
// channel of 0.2 tinted to white by 0.42 becomes 0.2 + 0.8 * 0.42 = 0.536.
Color Tint(const Color& c, const Color& to, float t) {
    return {c.r + (to.r - c.r) * t, c.g + (to.g - c.g) * t, c.b + (to.b - c.b) * t, c.a};
}

// A pill of `size` (a box between two half-round ends; a disc when it is no wider than high),
// its depth along z.
GameObject* Pill(const std::string& name, const Vector3& position, const Vector3& size,
                 const Color& color, engine::Transform* parent) {
    // The parts hang from an unscaled object. For 6.4 by 1.3 the straight box is 5.1 wide and the
    // ends are centred at -2.55 and 2.55; with their radius of 0.65 the pill reaches 3.2 to each
    // side, the full width.
    GameObject* pill = GameObject::Create(name);
    pill->transform().SetParent(parent, false);
    pill->transform().setLocalPosition(position);
    // One material serves the body and both ends, so the pill has a single colour.
    const auto material = engine::Material::Lit(color);
    const float h = size.y, straight = std::max(size.x - h, 0.f);
    const auto part = [&](const char* part, engine::PrimitiveType type, const Vector3& at,
                          const Vector3& scale) {
        GameObject* p = GameObject::Create(name + part);
        p->transform().SetParent(&pill->transform(), false);
        p->transform().setLocalPosition(at);
        p->transform().setLocalScale(scale);
        p->AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(type), material);
        return p;
    };
    if (straight > 0.f) part("Body", engine::PrimitiveType::Cube, {0, 0, 0}, {straight, h, size.z});
    // Cylinders stand along y: a quarter turn about x lays their axis along the depth.
    const std::array<float, 2> sides{-1.f, 1.f};
    const int ends = straight > 0.f ? 2 : 1;  // a disc is one end, centred
    for (int e = 0; e < ends; ++e)
        part("End", engine::PrimitiveType::Cylinder,
             {ends == 2 ? sides[static_cast<std::size_t>(e)] * straight * 0.5f : 0.f, 0, 0},
             {h, size.z * 0.5f, h})
            ->transform()
            .setLocalEulerAngles({90, 0, 0});
    return pill;
}

// How wide a label may be on a face of width `w` and height `h` (the round ends are padding).
float LabelRoom(float w, float h) {
    // Takes off a quarter of the height at either end, but never goes below 70% of the width. 6.4
    // by 1.3 gives 5.75; a 0.65 square would fall to 0.325 and gets 0.455 instead.
    return std::max(w - h * 0.5f, w * 0.7f);
}

}  // namespace

// The root carries the collider, the lip and the behaviours. The cap, the icon and the label are
// the parts that sink on a press, so the area that takes the press stays where it is. The front of
// the button faces negative z.
GameObject* Button3D(const Button3DDef& def) {
    GameObject* root = GameObject::Create(def.name);
    if (def.parent) root->transform().SetParent(def.parent, false);
    root->transform().setLocalPosition(def.position);
    root->AddComponent<engine::BoxCollider>()->setSize(def.size);
    const float w = def.size.x, h = def.size.y, d = def.size.z;
    // The lip is a darker copy of the face, a little lower and further back, so that just its
    // bottom edge shows under the face.
    Pill(def.name + "Lip", {0, -h * 0.09f, d * 0.15f}, def.size, Shade(def.face, 0.6f),
         &root->transform());
    GameObject* cap = GameObject::Create(def.name + "Cap");
    cap->transform().SetParent(&root->transform(), false);
    Pill(def.name + "Face", {0, 0, 0}, def.size, def.face, &cap->transform());
    // The shine keeps to the straight part of a pill, where the edge is level: 6.4 by 1.3 gives
    // 4.896. A disc has no straight part and takes 42% of its width.
    const float bandWidth = w > h ? (w - h) * 0.96f : w * 0.42f;
    Box(def.name + "Shine", {0, h * 0.34f, -d / 2 - 0.004f}, {bandWidth, h * 0.08f, 0.01f},
        Tint(def.face, Color::White(), 0.42f), &cap->transform());

    std::vector<engine::Ref<GameObject>> moving{cap};  // what a press sinks
    // A label of spaces is a caption the page writes later: it keeps its room.
    const bool labelled = !def.label.empty();
    // Icon and label stand just in front of the shine. With a depth of 0.3 the face is at -0.15,
    // the shine's front at -0.159 and these at -0.17.
    const float front = -d / 2 - 0.02f;
    float labelX = 0.f, room = LabelRoom(w, h);
    if (def.icon) {
        const float iconSize = h * 0.62f;
        // Before a label the icon sits in the left round end, the label centred in what is left.
        const float iconX = labelled ? -std::max(w - h, 0.f) * 0.5f : 0.f;
        GameObject* icon = GameObject::Create(def.name + "Icon");
        icon->transform().SetParent(&root->transform(), false);
        moving.emplace_back(icon);
        icon->transform().setLocalPosition({iconX, 0, front});
        const auto picture = media::Picture(*def.icon);
        icon->AddComponent<engine::SpriteRenderer>(picture);
        // Dividing by the picture's width makes the icon iconSize wide whatever its resolution.
        // The same factor on both axes keeps its proportions.
        const float native = picture->worldSize().x;
        icon->transform().setLocalScale({iconSize / native, iconSize / native, 1});
        // The label's room runs from just right of the icon to a quarter of the height before the
        // right edge. A 2.0 by 0.8 button has its icon at -0.6, so the room goes from -0.288 to
        // 0.8: 1.088 wide, with the label centred at 0.256.
        const float left = iconX + iconSize * 0.5f + h * 0.08f, right = w * 0.5f - h * 0.25f;
        labelX = (left + right) * 0.5f;
        room = std::max(right - left, 0.f);
    }
    if (labelled) {
        // The label is the root's own child: pages find their captions there.
        GameObject* label = Label3D(def.name + "Label", def.label, {labelX, 0, front},
                                    def.labelSize, Color::White(), &root->transform());
        moving.emplace_back(label);
        // Fitting needs the final room, so it comes after the icon has taken its share.
        auto* fit = root->AddComponent<::frontend::LabelFit>();
        fit->Fit(label->GetComponent<engine::TextMesh>(), room);
    }
    // The list is moved away here, so a part that should sink must be added before this line.
    root->AddComponent<::frontend::PressDip>()->parts = std::move(moving);
    auto* focus = root->AddComponent<engine::Focusable>();
    focus->order = def.focusOrder;
    focus->backKey = def.backKey;
    return root;
}

// Creates the camera and the one directional light of a scene and returns the camera's object.
// `pitch` tilts the camera about x, in degrees.
GameObject* CameraAndLight(const Vector3& position, const Color& background, float pitch) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().setPosition(position);
    camObj->transform().setEulerAngles({pitch, 0, 0});
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->fieldOfView = 55;
    camera->backgroundColor = background;

    GameObject* light = GameObject::Create("Directional light");
    light->transform().setEulerAngles({40, -25, 0});
    light->AddComponent<engine::Light>()->intensity = 1.1f;
    return camObj;
}

GameObject* PageCanvas(const std::string& name, int sortingOrder) {
    GameObject* obj = GameObject::Create(name);
    obj->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return obj;
}

namespace {

// The anchor serves as the pivot as well, so `pos` is the distance from a point of the parent to
// the same point of the object: with {1, 1}, from corner to corner. The anchor is a single point,
// so sizeDelta is the real size, which UiIcon relies on.
GameObject* UiObject(GameObject* parent, const std::string& name, const UiPlace& place) {
    GameObject* obj = GameObject::Create(name);
    obj->transform().SetParent(&parent->transform(), false);
    auto* rt = obj->AddComponent<engine::RectTransform>();
    rt->SetAnchor(place.anchor);
    rt->pivot = place.anchor;
    rt->sizeDelta = place.size;
    rt->setAnchoredPosition(place.pos);
    return obj;
}

// A white ring on transparent, for radial fills.
std::shared_ptr<engine::Sprite> RingSprite() {
    constexpr int kSize = 128;
    std::vector<std::uint8_t> rgba(kSize * kSize * 4, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Distances are taken from the pixel's centre, hence the 0.5, and r is a fraction of
            // half the texture: 1 touches the middle of each edge.
            const float dx = x + 0.5f - kSize / 2.f, dy = y + 0.5f - kSize / 2.f;
            const float r = std::sqrt(dx * dx + dy * dy) / (kSize / 2.f);
            // Soft edges over about a pixel on both sides of the band 0.72 .. 0.98.
            const float a = std::clamp(std::min(r - 0.72f, 0.98f - r) * kSize / 2.f, 0.f, 1.f);
            std::uint8_t* p = &rgba[(y * kSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(a * 255);
        }
    return engine::Sprite::Create(engine::Texture::FromPixels(kSize, kSize, std::move(rgba)));
}

}  // namespace

namespace {

// The rounded rectangle of kCornerRadius, one pixel of soft edge, white shaded by
// `shade(height)` (the height above the bottom edge in pixels; rows run bottom first).
template <class Shade>
std::shared_ptr<engine::Sprite> RoundedShape(Shade shade) {
    // Two corner radii and 4 straight pixels between them, the smallest shape that still has a
    // flat part to stretch.
    constexpr int kSize = 2 * static_cast<int>(kCornerRadius) + 4;
    constexpr float r = kCornerRadius;
    std::vector<std::uint8_t> rgba(kSize * kSize * 4, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Distance outside the rounded rectangle (negative inside).
            const float cx = std::clamp(px, r, kSize - r), cy = std::clamp(py, r, kSize - r);
            // Clamping finds the nearest point of the inner rectangle whose corners are the
            // centres of the rounding. Inside that rectangle the distance is 0 and d is -r; on the
            // rounded edge d is 0.
            const float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - r;
            // Half a pixel inside the edge is fully opaque, half a pixel outside fully clear, and
            // the edge itself is at 0.5.
            const float a = std::clamp(0.5f - d, 0.f, 1.f);
            std::uint8_t* p = &rgba[(y * kSize + x) * 4];
            // `shade` gets the height of the row's centre and the full height, and must return 0
            // to 1, as the result goes into a byte.
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(255 * shade(py, float(kSize)));
            p[3] = static_cast<std::uint8_t>(a * 255);
        }
    return engine::Sprite::Create(engine::Texture::FromPixels(kSize, kSize, std::move(rgba)));
}

}  // namespace

std::shared_ptr<engine::Sprite> RoundedSprite() {
    // Built once per process: every rounded image shares the one texture. Bevel: 0.8 along the
    // bottom edge rising to full white above the lower third.
    static const std::shared_ptr<engine::Sprite> sprite = RoundedShape([](float py, float size) {
        // The bottom edge starts near 0.8, v = 0.175 gives 0.9, and from 0.35 upwards the white is
        // full.
        const float v = py / size;
        return v < 0.35f ? 0.8f + 0.2f * (v / 0.35f) : 1.f;
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> ButtonSprite() {
    // The rounded shape with a button's relief: a lit line under the top edge, a body a little
    // darker towards the bottom, and a darker lip along the bottom edge.
    static const std::shared_ptr<engine::Sprite> sprite = RoundedShape([](float py, float size) {
        // Heights count from the bottom, so the lip is tested first. The lit line is the band from
        // 7 to 4 pixels under the top, and the remaining rows rise from about 0.86 to 0.96.
        if (py < kButtonLip) return 0.6f;
        if (py > size - 7.f && py < size - 4.f) return 1.f;
        return 0.86f + 0.1f * (py / size);
    });
    return sprite;
}

// Gives an image the shared rounded sprite and stretches it as nine slices, so the corners keep
// their shape at different sizes. A null image is left alone.
void RoundCorners(engine::Image* image) {
    if (!image) return;
    image->sprite = RoundedSprite();
    image->type = engine::ImageType::Sliced;
    // The border takes in the whole curve and 2 of the flat pixels beyond it, so no part of the
    // curve is stretched.
    const float b = kCornerRadius + 2.f;
    image->border = {b, b, b, b};
}

engine::Text* UiText(GameObject* parent, const std::string& name, const std::string& text,
                     const UiPlace& place, int fontSize, const Color& color) {
    GameObject* obj = UiObject(parent, name, place);
    auto* t = obj->AddComponent<engine::Text>(text);
    t->fontSize = fontSize;
    t->bold = true;
    t->alignment = engine::TextAnchor::MiddleCenter;
    // Texts let presses through, so a caption never takes the press from the button under it.
    t->raycastTarget = false;
    t->setColor(color);
    return t;
}

engine::Image* UiPanel(GameObject* parent, const std::string& name, const UiPlace& place,
                       const Color& color) {
    auto* image = UiObject(parent, name, place)->AddComponent<engine::Image>();
    image->setColor(color);
    // Panels let presses through unless the caller turns this back on, as the popups' shade does.
    image->raycastTarget = false;
    // Both sides must be under the limit: an 820 by 480 board is rounded, while a full-screen
    // shade keeps square corners.
    if (place.size.x < 1200.f && place.size.y < 700.f) RoundCorners(image);
    return image;
}

// The ring is drawn as a radial fill, so a part of the circle can be shown, for a countdown or a
// progress mark.
engine::Image* UiRing(GameObject* parent, const std::string& name, const UiPlace& place,
                      const Color& color) {
    auto* image = UiObject(parent, name, place)->AddComponent<engine::Image>(RingSprite());
    image->type = engine::ImageType::Filled;
    image->fillMethod = engine::FillMethod::Radial360;
    image->fillOrigin = 2;
    image->setColor(color);
    image->raycastTarget = false;
    return image;
}

// Builds the face, the click component, the label and the focus entry. The label's size is half
// the button's height, capped at kFontButton: a 76 high button asks for 38.
engine::Button* UiButton(GameObject* parent, const std::string& name, const std::string& label,
                         const UiPlace& place, const Color& face, int focusOrder, bool backKey) {
    GameObject* obj = UiObject(parent, name, place);
    auto* image = obj->AddComponent<engine::Image>();
    image->setColor(face);
    RoundCorners(image);
    // This must follow RoundCorners, which sets the slicing and the border but also the plain
    // sprite; here just the sprite is replaced.
    image->sprite = ButtonSprite();
    auto* button = obj->AddComponent<engine::Button>();
    // The label centred on the face above the lip.
    UiText(obj, name + "Label", label,
           {.anchor = {0.5f, 0.5f}, .pos = {0, kButtonLip * 0.5f}, .size = place.size},
           static_cast<int>(std::min(place.size.y * 0.5f, static_cast<float>(kFontButton))));
    auto* focus = obj->AddComponent<engine::Focusable>();
    focus->order = focusOrder;
    focus->backKey = backKey;
    return button;
}

// Adds a glyph to a finished button and returns its image, or null without a button or its
// rectangle. With `alone` the glyph is centred and the caption hidden; otherwise it goes to the
// left end and the caption is refitted beside it.
engine::Image* UiIcon(engine::Button* button, media::Pic glyph, bool alone, bool mirror) {
    if (!button) return nullptr;
    GameObject& obj = button->gameObject();
    auto* rt = obj.GetComponent<engine::RectTransform>();
    if (!rt) return nullptr;
    const engine::Vector2 size = rt->sizeDelta;
    const float icon = std::min(size.x, size.y) * 0.5f;
    GameObject* label = nullptr;
    for (engine::Transform* c : obj.transform().children())
        if (c->gameObject().GetComponent<engine::Text>()) label = &c->gameObject();
    // For a 240 by 76 button with a caption the glyph is 38 wide and centred at -88.08.
    const float x = alone ? 0.f : -size.x * 0.5f + size.y * 0.42f;
    GameObject* iconObj =
        UiObject(&obj, obj.name + "Icon",
                 {.anchor = {0.5f, 0.5f}, .pos = {x, kButtonLip * 0.5f}, .size = {icon, icon}});
    // A negative x scale flips the glyph, so one picture serves both directions.
    if (mirror) iconObj->transform().setLocalScale({-1, 1, 1});
    auto* image = iconObj->AddComponent<engine::Image>(media::Picture(glyph));
    image->raycastTarget = false;
    image->preserveAspect = true;
    if (label) {
        if (alone) {
            label->SetActive(false);
        } else if (auto* lrt = label->GetComponent<engine::RectTransform>()) {
            // The caption centred in the room right of the glyph, its size cut to fit that room
            // on one line (a bold capital is about 0.8 of the font size wide).
            const float left = x + icon * 0.5f, room = size.x * 0.5f - left;
            // In the 240 by 76 example the glyph ends at -69.08, which leaves the caption 189.08
            // of width centred at 25.46.
            lrt->sizeDelta = {room, lrt->sizeDelta.y};
            lrt->setAnchoredPosition({(left + size.x * 0.5f) * 0.5f, kButtonLip * 0.5f});
            auto* text = label->GetComponent<engine::Text>();
            // Counting at least one character avoids a division by zero on an empty caption.
            const auto chars = static_cast<float>(std::max<std::size_t>(text->text.size(), 1));
            // The size only ever shrinks. With 189.08 of room ten characters allow 23, while five
            // would allow 47, so a caption of 38 stays as it is.
            text->fontSize = std::min(text->fontSize, static_cast<int>(room / (0.8f * chars)));
        }
    }
    return image;
}

}  // namespace scenes::frontend

namespace scenes::frontend {
// Creates the manager when no instance is set and otherwise does nothing, so each scene that needs
// it can call this first.
void EnsureEventManager() {
    if (EventManager::instance) return;
    engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
}
}  // namespace scenes::frontend
