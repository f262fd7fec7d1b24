/*
 * Makes the materials, shapes, colliders and bodies that the run's content is put together from.
 * The object helpers build on one another: Empty places a node, Shape scales it and gives it a
 * mesh, Block can turn it, and TriggerBox puts a collider on an unscaled node. Objects are created
 * in the scene and returned as plain pointers for further wiring.
 */
#include "scenes/run/Build.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/Accessibility.h"

namespace scenes::run {

MaterialPtr Lit(engine::Color c) {
    return engine::Material::Lit(c);
}

MaterialPtr Signal(engine::Color c) {
    return engine::Material::Lit(::frontend::Accessibility::SignalColour(c));
}

MaterialPtr Pickup(engine::Color c) {
    using A = ::frontend::Accessibility;
    return engine::Material::Lit(A::RoleColour(c, A::Role::Pickup));
}

MaterialPtr Hazard(engine::Color c) {
    using A = ::frontend::Accessibility;
    return engine::Material::Lit(A::RoleColour(c, A::Role::Hazard));
}

MaterialPtr Unlit(engine::Color c) {
    return engine::Material::Unlit(c);
}

MaterialPtr Glass(engine::Color c) {
    auto m = engine::Material::Lit(c);
    m->blend = engine::BlendMode::Transparent;
    return m;
}

engine::GameObject* Empty(const std::string& name, engine::GameObject* parent,
                          engine::Vector3 localPos) {
    engine::GameObject* obj = engine::GameObject::Create(name);
    // False keeps the local transform instead of preserving the world one, and the position is
    // then set in the parent's space.
    if (parent) obj->transform().SetParent(&parent->transform(), false);
    obj->transform().setLocalPosition(localPos);
    return obj;
}

// The size becomes the node's scale, so anything parented to a shape is stretched with it. Parts
// that carry children, such as limbs, hang on an Empty instead.
engine::GameObject* Shape(engine::PrimitiveType type, const std::string& name,
                          engine::GameObject* parent, engine::Vector3 localPos,
                          engine::Vector3 size, const MaterialPtr& material) {
    engine::GameObject* obj = Empty(name, parent, localPos);
    obj->transform().setLocalScale(size);
    obj->AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(type), material);
    return obj;
}

engine::GameObject* Block(const std::string& name, engine::GameObject* parent,
                          engine::Vector3 localPos, engine::Vector3 size, const MaterialPtr& mat,
                          engine::Vector3 euler) {
    engine::GameObject* obj = Shape(engine::PrimitiveType::Cube, name, parent, localPos, size, mat);
    if (euler != engine::Vector3{0, 0, 0}) obj->transform().setLocalEulerAngles(euler);
    return obj;
}

engine::BoxCollider* AddBox(engine::GameObject* obj, bool trigger) {
    auto* box = obj->AddComponent<engine::BoxCollider>();
    box->setIsTrigger(trigger);
    return box;
}

// Centre and size are in the object's own space and are multiplied by its scale, so on a scaled
// shape a world-sized box would come out scaled twice.
engine::BoxCollider* AddBox(engine::GameObject* obj, bool trigger, engine::Vector3 center,
                            engine::Vector3 size) {
    auto* box = AddBox(obj, trigger);
    box->setCenter(center);
    box->setSize(size);
    return box;
}

engine::Rigidbody* AddFrozenBody(engine::GameObject* obj) {
    auto* rb = obj->AddComponent<engine::Rigidbody>();
    rb->setUseGravity(false);
    rb->setConstraints(engine::RigidbodyConstraints::FreezeAll);
    return rb;
}

// Takes size before centre, while AddBox takes centre before size; both are Vector3, so a swap
// still compiles.
engine::GameObject* TriggerBox(const std::string& name, const std::string& tag,
                               engine::GameObject* parent, engine::Vector3 localPos,
                               engine::Vector3 size, engine::Vector3 center) {
    engine::GameObject* obj = Empty(name, parent, localPos);
    obj->tag = tag;
    AddBox(obj, true, center, size);
    return obj;
}

}  // namespace scenes::run
