#include "scenes/frontend/Decor.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/RotateAa.h"
#include "frontend/blinkEffect.h"
#include "frontend/raysAnim.h"
#include "scenes/frontend/Widgets.h"

namespace scenes::frontend {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

GameObject* Child(const std::string& name, engine::Transform* parent, const Vector3& at) {
    GameObject* obj = GameObject::Create(name);
    if (parent) obj->transform().SetParent(parent, false);
    obj->transform().setLocalPosition(at);
    return obj;
}

}  // namespace

GameObject* Rays(const std::string& name, const Vector3& position, float radius, const Color& color,
                 engine::Transform* parent, int count) {
    GameObject* fan = Child(name, parent, position);
    // One material for every spoke: translucent and unlit, so the fan glows behind what it frames.
    auto glow = engine::Material::Unlit(Color{color.r, color.g, color.b, 0.32f});
    const auto cube = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
    for (int i = 0; i < count; ++i) {
        GameObject* pivot = Child(name + "Spoke", &fan->transform(), {0, 0, 0});
        pivot->transform().setLocalEulerAngles({0, 0, 360.f * static_cast<float>(i) / count});
        GameObject* spoke = Child(name + "Ray", &pivot->transform(), {0, radius / 2, 0});
        spoke->transform().setLocalScale({radius * 0.16f, radius, 0.01f});
        spoke->AddComponent<engine::MeshRenderer>(cube, glow);
    }
    fan->AddComponent<raysAnim>();
    return fan;
}

GameObject* SpinningCoin(const std::string& name, const Vector3& position, float diameter,
                         float speed, engine::Transform* parent) {
    GameObject* holder = Child(name, parent, position);
    holder->AddComponent<RotateAa>()->speed = speed;
    // The cylinder stands on its edge inside the holder, so turning the holder flips the coin.
    GameObject* coin = Child(name + "Face", &holder->transform(), {0, 0, 0});
    coin->transform().setLocalEulerAngles({90, 0, 0});
    coin->transform().setLocalScale({diameter, 0.08f * diameter, diameter});
    coin->AddComponent<engine::MeshRenderer>(
        engine::Mesh::Primitive(engine::PrimitiveType::Cylinder), engine::Material::Lit(kGold));
    return holder;
}

GameObject* Badge(const std::string& name, const std::string& word, GameObject* button,
                  const Vector3& localPosition) {
    GameObject* badge = Child(name, button ? &button->transform() : nullptr, localPosition);
    GameObject* tag = Box(name + "Tag", {0, 0, 0}, {0.9f, 0.38f, 0.06f}, kRed, &badge->transform());
    Label3D(name + "Word", word, {0, 0, -0.05f}, 0.04f, Color::White(), &badge->transform());
    // Only the tag blinks, and to orange: a tint over the whole badge turned the white word the
    // tag's own colour at every peak, and white on the default yellow could not be read.
    tag->AddComponent<blinkEffect>()->col1 = Color{1.f, 0.55f, 0.1f, 1.f};
    return badge;
}

}  // namespace scenes::frontend
