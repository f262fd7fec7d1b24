/*
 * Builds the basic objects that pages are put together from. Box, Text, Sprite and RoundButton
 * start from Child, which creates, parents and places an object, then add their components and
 * return it. Button instead passes its values on to the shared frontend widget, and CameraAndLight
 * sets up two root objects to view and light the page.
 */
#include "scenes/PageKit.h"

#include "engine/interaction/Focusable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "scenes/frontend/Widgets.h"

namespace scenes::page {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {
// The parent is set before the local position, so the position is read in the parent's space; with
// a null parent it is a world position.
GameObject* Child(const std::string& name, engine::Transform* parent, const Vector3& position) {
    GameObject* obj = GameObject::Create(name);
    if (parent) obj->transform().SetParent(parent, false);
    obj->transform().setLocalPosition(position);
    return obj;
}
}  // namespace

GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                const Color& color, engine::Transform* parent, bool lit) {
    GameObject* obj = Child(name, parent, position);
    // The size is applied as scale, so anything later parented to the box is scaled with it.
    obj->transform().setLocalScale(size);
    obj->AddComponent<engine::MeshRenderer>(
        engine::Mesh::Primitive(engine::PrimitiveType::Cube),
        lit ? engine::Material::Lit(color) : engine::Material::Unlit(color));
    return obj;
}

GameObject* Text(const std::string& name, const std::string& text, const Vector3& position,
                 float characterSize, const Color& color, engine::Transform* parent) {
    GameObject* obj = Child(name, parent, position);
    auto* mesh = obj->AddComponent<engine::TextMesh>(text);
    // The font size is the same for all text made here, so callers vary the size through
    // characterSize alone.
    mesh->fontSize = 64;
    mesh->characterSize = characterSize;
    mesh->bold = true;
    mesh->setColor(color);
    return obj;
}

GameObject* Button(const std::string& name, const std::string& label, const Vector3& position,
                   const Vector3& size, const Color& face, std::optional<media::Pic> glyph) {
    // The pages' one button look (scenes/frontend/Widgets.h); keys walk them as created.
    return frontend::Button3D({.name = name,
                               .label = label,
                               .position = position,
                               .size = size,
                               .face = face,
                               .labelSize = 0.11f,
                               .icon = glyph});
}

GameObject* Sprite(const std::string& name, media::Pic picture, const Vector3& position, float size,
                   engine::Transform* parent) {
    GameObject* obj = Child(name, parent, position);
    obj->AddComponent<engine::SpriteRenderer>(media::Picture(picture));
    // `size` is the wanted width. Scaling x and y by the same ratio keeps the picture's
    // proportions: one 4 wide and 2 high at size 1 gets scale 0.25 and shows as 1 by 0.5. The
    // picture's width must not be zero, as it is the divisor.
    const float native = media::Picture(picture)->worldSize().x;
    obj->transform().setLocalScale(Vector3{size / native, size / native, 1});
    return obj;
}

GameObject* RoundButton(const std::string& name, media::Pic picture, const Vector3& position,
                        float diameter) {
    GameObject* root = Child(name, nullptr, position);
    // The collider sits on the unscaled root and the picture on a child, so the sprite's scale
    // does not shrink or stretch the touch area.
    root->AddComponent<engine::BoxCollider>()->setSize({diameter, diameter, 0.4f});
    root->AddComponent<engine::Focusable>();
    // Half the collider's 0.4 depth is 0.2, so at -0.25 the face lies just in front of it, on the
    // side of the camera that CameraAndLight places at z -12.
    Sprite(name + "Face", picture, {0, 0, -0.25f}, diameter, &root->transform());
    return root;
}

engine::Camera* CameraAndLight(const Color& background, float fieldOfView) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    // Page content near z = 0 is 12 units away, where a field of view of 60 degrees spans about
    // 13.9 units.
    camObj->transform().setPosition({0, 0, -12});
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->fieldOfView = fieldOfView;
    camera->backgroundColor = background;
    GameObject* light = GameObject::Create("Directional light");
    light->transform().setEulerAngles({40, -25, 0});
    light->AddComponent<engine::Light>()->intensity = 1.1f;
    return camera;
}

}  // namespace scenes::page
