#include "scenes/frontend/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/interaction/Focusable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/EventManager.h"

namespace scenes::frontend {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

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
    mesh->fontSize = 64;
    mesh->characterSize = characterSize;
    mesh->bold = true;
    mesh->setColor(color);
    return obj;
}

GameObject* Button3D(const Button3DDef& def) {
    GameObject* root = GameObject::Create(def.name);
    if (def.parent) root->transform().SetParent(def.parent, false);
    root->transform().setLocalPosition(def.position);
    root->AddComponent<engine::BoxCollider>()->setSize(def.size);
    Box(def.name + "Face", {0, 0, 0}, def.size, def.face, &root->transform());
    Box(def.name + "Rim", {0, 0, 0.08f}, def.size + Vector3{0.16f, 0.16f, 0},
        Color{0.98f, 0.97f, 0.92f}, &root->transform());
    if (!def.label.empty())
        Label3D(def.name + "Label", def.label, {0, 0, -def.size.z / 2 - 0.02f}, def.labelSize,
                Color::White(), &root->transform());
    auto* focus = root->AddComponent<engine::Focusable>();
    focus->order = def.focusOrder;
    focus->backKey = def.backKey;
    return root;
}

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

std::shared_ptr<engine::Sprite> RoundedSprite() {
    // Built once per process: every rounded image shares the one texture.
    static const std::shared_ptr<engine::Sprite> sprite = [] {
        constexpr int kSize = 2 * static_cast<int>(kCornerRadius) + 4;
        constexpr float r = kCornerRadius;
        std::vector<std::uint8_t> rgba(kSize * kSize * 4, 0);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                // Distance outside the rounded rectangle (negative inside), for a one-pixel edge.
                const float cx = std::clamp(px, r, kSize - r), cy = std::clamp(py, r, kSize - r);
                const float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - r;
                const float a = std::clamp(0.5f - d, 0.f, 1.f);
                // Bevel: full white along the top edge, 0.8 along the bottom one.
                const float v = py / kSize;
                const float shade = v < 0.35f ? 0.8f + 0.2f * (v / 0.35f) : 1.f;
                std::uint8_t* p = &rgba[(y * kSize + x) * 4];
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(255 * shade);
                p[3] = static_cast<std::uint8_t>(a * 255);
            }
        return engine::Sprite::Create(engine::Texture::FromPixels(kSize, kSize, std::move(rgba)));
    }();
    return sprite;
}

void RoundCorners(engine::Image* image) {
    if (!image) return;
    image->sprite = RoundedSprite();
    image->type = engine::ImageType::Sliced;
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
    t->raycastTarget = false;
    t->setColor(color);
    return t;
}

engine::Image* UiPanel(GameObject* parent, const std::string& name, const UiPlace& place,
                       const Color& color) {
    auto* image = UiObject(parent, name, place)->AddComponent<engine::Image>();
    image->setColor(color);
    image->raycastTarget = false;
    if (place.size.x < 1200.f && place.size.y < 700.f) RoundCorners(image);
    return image;
}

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

engine::Button* UiButton(GameObject* parent, const std::string& name, const std::string& label,
                         const UiPlace& place, const Color& face, int focusOrder, bool backKey) {
    GameObject* obj = UiObject(parent, name, place);
    auto* image = obj->AddComponent<engine::Image>();
    image->setColor(face);
    RoundCorners(image);
    auto* button = obj->AddComponent<engine::Button>();
    UiText(obj, name + "Label", label, {.anchor = {0.5f, 0.5f}, .pos = {0, 0}, .size = place.size},
           static_cast<int>(std::min(place.size.y * 0.5f, 36.f)));
    auto* focus = obj->AddComponent<engine::Focusable>();
    focus->order = focusOrder;
    focus->backKey = backKey;
    return button;
}

}  // namespace scenes::frontend

namespace scenes::frontend {
void EnsureEventManager() {
    if (EventManager::instance) return;
    engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
}
}  // namespace scenes::frontend
