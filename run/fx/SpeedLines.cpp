/*
 * Keeps a fixed pool of boxes parented to the camera and slides them along its z axis, wrapping
 * each from behind the eye to far ahead. Build fixes angle and radius and picks a starting depth;
 * Update moves the depth and sets the shared alpha.
 */
#include "run/fx/SpeedLines.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace run::fx {

namespace {

constexpr float kMaxAlpha = 0.45f;
constexpr float kLength = 7.f;

// A fixed scatter (golden-angle spiral) so the streaks look random but every run looks alike.
float Scatter(int i, float lo, float hi) {
    // For i = 3 the product is 1.854, so f is 0.854 and the result lies 85% of the way from lo to
    // hi.
    const float f = std::fmod(static_cast<float>(i) * 0.618034f, 1.f);
    return lo + (hi - lo) * f;
}

}  // namespace

void SpeedLines::Build(engine::GameObject* camera, int count) {
    if (!camera || built()) return;
    material_ = engine::Material::Unlit({1.f, 1.f, 1.f, 0.f});
    material_->blend = engine::BlendMode::Additive;
    const auto mesh = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* o = engine::GameObject::Create("SpeedLine");
        o->transform().SetParent(&camera->transform(), false);
        o->AddComponent<engine::MeshRenderer>(mesh, material_);
        o->SetActive(false);
        const float angle = static_cast<float>(i) * 2.39996f;  // golden angle, radians
        // A different index from the radius below keeps depth and radius from rising together.
        const float z = kNear + (kFar - kNear) * Scatter(i * 7 + 3, 0.f, 1.f);
        lines_.push_back({o, angle, Scatter(i + 1, 2.2f, 5.5f), z});
    }
}

void SpeedLines::Update(float dt, float strength) {
    if (!built()) return;
    const bool show = strength > 0.01f;
    material_->color.a = kMaxAlpha * strength;
    if (show != visible_) {
        for (Line& l : lines_)
            if (l.obj) l.obj->SetActive(show);
        visible_ = show;
    }
    if (!show) return;
    for (Line& l : lines_) {
        l.z -= kSpeed * dt;
        // Adding the span of 62 instead of resetting to kFar keeps the streaks' spacing; one
        // addition is enough for frames under about 0.56 s.
        if (l.z < kNear) l.z += kFar - kNear;
        if (!l.obj) continue;
        engine::Transform& t = l.obj->transform();
        // Streaks further out are longer and a touch thicker: they pass closer to the eye.
        const float thick = 0.025f + 0.01f * l.radius;
        t.setLocalPosition(
            {std::cos(l.angle) * l.radius, std::sin(l.angle) * l.radius * 0.7f, l.z});
        t.setLocalScale({thick, thick, kLength * (0.6f + 0.1f * l.radius)});
    }
}

int SpeedLines::shown() const {
    if (!visible_) return 0;
    int n = 0;
    for (const Line& l : lines_)
        if (l.obj && l.obj->activeSelf()) ++n;
    return n;
}

float SpeedLines::alpha() const {
    return material_ ? material_->color.a : 0.f;
}

}  // namespace run::fx
