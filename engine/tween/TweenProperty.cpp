/*
 * Reads and writes the animated properties for the tween system. When a tween captures its ends,
 * transform values come from ReadTransform, with rotations also going through MaskedAngles, while
 * colour tweens gather their targets with CollectColorTargets. WriteColors then drives those
 * targets on each pass. The caller has to set one end of each target in between, because both
 * start out as the current colour.
 */
#include "engine/tween/TweenProperty.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::tween_detail {

const char* KindName(TweenKind kind) {
    switch (kind) {
        case TweenKind::Position:
            return "move";
        case TweenKind::LocalPosition:
            return "local move";
        case TweenKind::Scale:
            return "scale";
        case TweenKind::Rotation:
            return "rotation";
        case TweenKind::LocalRotation:
            return "local rotation";
        case TweenKind::Alpha:
            return "fade";
        case TweenKind::Color:
            return "colour";
        case TweenKind::FloatValue:
            return "value";
        case TweenKind::VectorValue:
            return "vector value";
        case TweenKind::ColorValue:
            return "colour value";
    }
    return "tween";
}

Vector4 ReadTransform(TweenKind kind, const Transform& t) {
    switch (kind) {
        case TweenKind::Position:
            return {t.position(), 0.f};
        case TweenKind::LocalPosition:
            return {t.localPosition(), 0.f};
        case TweenKind::Scale:
            return {t.localScale(), 0.f};
        case TweenKind::Rotation:
            return {t.eulerAngles(), 0.f};
        case TweenKind::LocalRotation:
            return {t.localEulerAngles(), 0.f};
        default:
            return {0.f, 0.f, 0.f, 0.f};
    }
}

// With base 350 and value 10 the difference is +20, so the result is 370 and the tween turns 20
// degrees forward instead of 340 back. Results may therefore lie outside 0 to 360. The w component
// stays as in the base.
Vector4 MaskedAngles(const Vector4& base, const Vector4& value, unsigned char mask) {
    Vector4 out = base;
    for (int i = 0; i < 3; ++i)
        if (mask & (1u << i)) out[i] = base[i] + Mathf::DeltaAngle(base[i], value[i]);
    return out;
}

namespace {
// Component order decides which one is found. The owner is set only on success.
Colorable* FirstColorable(const GameObject& obj, Component*& owner) {
    for (auto& c : obj.components())
        if (auto* col = dynamic_cast<Colorable*>(c.get())) {
            owner = c.get();
            return col;
        }
    return nullptr;
}

void Collect(GameObject& obj, bool includeChildren, std::vector<ColorTarget>& out) {
    Component* owner = nullptr;
    if (Colorable* col = FirstColorable(obj, owner)) {
        const Vector4 now = ToVector4(col->color());
        // The component reference is stored beside the raw pointer so that a later write can tell
        // whether the pointer is still valid.
        out.push_back({Ref<Component>(owner), col, now, now});
    }
    if (!includeChildren) return;
    // Parents come before children, so the first target is the object's own Colorable if it has
    // one; update callbacks report that target's colour.
    for (Transform* child : obj.transform().children()) Collect(child->gameObject(), true, out);
}
}  // namespace

void CollectColorTargets(GameObject& obj, bool includeChildren, std::vector<ColorTarget>& out) {
    out.clear();
    Collect(obj, includeChildren, out);
}

std::size_t WriteColors(std::vector<ColorTarget>& targets, float e, unsigned char mask) {
    std::size_t alive = 0;
    for (ColorTarget& target : targets) {
        if (!target.colorable) continue;
        // This check must come before any use of the raw pointer. The entry stays in the list,
        // disabled, so the loop is not disturbed.
        if (!target.component) {
            target.colorable = nullptr;  // its component was destroyed
            continue;
        }
        ++alive;
        const Vector4 v = Interpolate(target.from, target.to, e);
        if (mask == kMaskRGBA)
            target.colorable->setColor(ToColor(v));
        else
            target.colorable->setColor(
                ToColor(Masked(ToVector4(target.colorable->color()), v, mask)));
    }
    return alive;
}

}  // namespace engine::tween_detail
