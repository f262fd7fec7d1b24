/*
 * Draws a runner's ground shadow as one flat, transparent quad with a generated disc texture.
 * Build must come first, since Update does nothing without the object. Each Update casts a ray
 * down and derives a single factor from the height, which sets both size and alpha or hides the
 * quad.
 */
#include "run/fx/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "run/Layers.h"

namespace run::fx {

namespace {

// Black, opaque in the middle and fading to nothing at the rim.
std::shared_ptr<engine::Texture> SoftDisc() {
    constexpr int n = 32;
    auto t = std::make_shared<engine::Texture>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Alpha is full out to r = 0.4 and smoothed from there to the rim: r = 0.7 gives a =
            // 0.5 and a final alpha of 0.5.
            const float a = std::clamp((1.f - r) / 0.6f, 0.f, 1.f);
            t->SetPixel(x, y, {0, 0, 0, a * a * (3.f - 2.f * a)});
        }
    t->wrapMode = engine::TextureWrapMode::Clamp;
    return t;
}

}  // namespace

void BlobShadow::Build() {
    if (obj_) return;
    engine::GameObject* o = engine::GameObject::Create("RunnerShadow");
    o->transform().setEulerAngles({90, 0, 0});  // the quad lies flat, facing up
    material_ = engine::Material::Unlit({1, 1, 1, kDarkness});
    material_->blend = engine::BlendMode::Transparent;
    material_->mainTexture = SoftDisc();
    o->AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Quad),
                                          material_);
    // Hidden until the first Update has found ground to lie on.
    o->SetActive(false);
    obj_ = o;
}

void BlobShadow::Update(const engine::Vector3& body) {
    if (!obj_) return;
    engine::RaycastHit hit;
    // Starting half a unit above the body lets the ray still meet ground that is level with it or
    // slightly higher.
    const bool ground = engine::Physics::Raycast(body + engine::Vector3{0, 0.5f, 0}, {0, -1, 0},
                                                 hit, kReach, 1 << run::kGroundLayer);
    // A miss counts as full reach, so k becomes 0 and the early return below keeps hit.point from
    // being read without a hit.
    const float height = ground ? body.y - hit.point.y : kReach;
    const float k = std::clamp(1.f - height / kReach, 0.f, 1.f);
    if (k <= 0.f) {
        if (obj_->activeSelf()) obj_->SetActive(false);
        return;
    }
    if (!obj_->activeSelf()) obj_->SetActive(true);
    obj_->transform().setPosition({body.x, hit.point.y + 0.04f, body.z});
    // At height 7, k is 0.5: the size is 2.2 × 0.75 = 1.65 and the alpha 0.225.
    const float s = kSize * (0.5f + 0.5f * k);
    obj_->transform().setLocalScale({s, s * 1.3f, 1.f});
    material_->color.a = kDarkness * k;
}

engine::Vector3 BlobShadow::position() const {
    return obj_ ? obj_->transform().position() : engine::Vector3{0, 0, 0};
}

float BlobShadow::alpha() const {
    // The material keeps its last alpha while the quad is hidden, hence the test for shown.
    return material_ && shown() ? material_->color.a : 0.f;
}

}  // namespace run::fx
