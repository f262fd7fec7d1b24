/*
 * Turns short calls into TweenDesc values and passes stop and status requests to the current
 * TweenSystem. The To, From and By builders store one target plus a mask of the components it
 * concerns, while the Value builders store an explicit start and end and have no mode or mask.
 * Vector3 overloads mark all three axes; Axes overloads mark just those the caller set.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenProperty.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

using tween_detail::kMaskAlpha;
using tween_detail::kMaskRGBA;
using tween_detail::kMaskXYZ;

// A target with a note of which axes were really given: bit 0 for x, bit 1 for y, bit 2 for z.
struct AxisValue {
    Vector4 value;
    unsigned char mask;
};

// Axes without a value get `unset` and no mask bit. With only y = 5 and `unset` 0, the result is
// (0, 5, 0, 0) with mask 2.
AxisValue FromAxes(const Axes& a, float unset) {
    AxisValue out{{unset, unset, unset, 0.f}, 0};
    const std::optional<float>* axes[3] = {&a.x, &a.y, &a.z};
    for (int i = 0; i < 3; ++i)
        if (axes[i]->has_value()) {
            out.value[i] = **axes[i];
            out.mask |= static_cast<unsigned char>(1u << i);
        }
    return out;
}

// Every axis counts as named, even one whose value is 0, so a Vector3 of (0, 5, 0) is a different
// request from Axes holding only y = 5.
TweenDesc Make(TweenKind kind, TweenMode mode, GameObject* obj, const Vector3& v) {
    return TweenDesc(kind, mode, obj, Vector4(v, 0.f), kMaskXYZ);
}

// For "by": an axis that is not named adds 0 (or multiplies by 1, for scale).
TweenDesc Make(TweenKind kind, TweenMode mode, GameObject* obj, const Axes& a) {
    const float neutral = (kind == TweenKind::Scale && mode == TweenMode::By) ? 1.f : 0.f;
    // ScaleBy with only x = 2 becomes (2, 1, 1, 0) with mask 1. For To and From the filler is 0,
    // and the mask alone tells it from a 0 the caller asked for.
    const AxisValue av = FromAxes(a, neutral);
    return TweenDesc(kind, mode, obj, av.value, av.mask);
}

}  // namespace

using K = TweenKind;
using M = TweenMode;

TweenDesc Tween::MoveTo(GameObject* o, const Vector3& p) {
    return Make(K::Position, M::To, o, p);
}
TweenDesc Tween::MoveTo(GameObject* o, const Axes& p) {
    return Make(K::Position, M::To, o, p);
}
TweenDesc Tween::MoveFrom(GameObject* o, const Vector3& p) {
    return Make(K::Position, M::From, o, p);
}
TweenDesc Tween::MoveFrom(GameObject* o, const Axes& p) {
    return Make(K::Position, M::From, o, p);
}
// The offset is tagged Position, not LocalPosition, whereas RotateBy below uses the local kind.
TweenDesc Tween::MoveBy(GameObject* o, const Vector3& d) {
    return Make(K::Position, M::By, o, d);
}

TweenDesc Tween::MoveLocalTo(GameObject* o, const Vector3& p) {
    return Make(K::LocalPosition, M::To, o, p);
}
TweenDesc Tween::MoveLocalTo(GameObject* o, const Axes& p) {
    return Make(K::LocalPosition, M::To, o, p);
}
TweenDesc Tween::MoveLocalFrom(GameObject* o, const Vector3& p) {
    return Make(K::LocalPosition, M::From, o, p);
}
TweenDesc Tween::MoveLocalFrom(GameObject* o, const Axes& p) {
    return Make(K::LocalPosition, M::From, o, p);
}

TweenDesc Tween::ScaleTo(GameObject* o, const Vector3& s) {
    return Make(K::Scale, M::To, o, s);
}
TweenDesc Tween::ScaleTo(GameObject* o, const Axes& s) {
    return Make(K::Scale, M::To, o, s);
}
TweenDesc Tween::ScaleFrom(GameObject* o, const Vector3& s) {
    return Make(K::Scale, M::From, o, s);
}
TweenDesc Tween::ScaleFrom(GameObject* o, const Axes& s) {
    return Make(K::Scale, M::From, o, s);
}
// The vector holds factors, not amounts to add: 1 keeps an axis as it is and 2 doubles it.
TweenDesc Tween::ScaleBy(GameObject* o, const Vector3& f) {
    return Make(K::Scale, M::By, o, f);
}
TweenDesc Tween::ScaleBy(GameObject* o, const Axes& f) {
    return Make(K::Scale, M::By, o, f);
}

TweenDesc Tween::RotateTo(GameObject* o, const Vector3& e) {
    return Make(K::Rotation, M::To, o, e);
}
TweenDesc Tween::RotateTo(GameObject* o, const Axes& e) {
    return Make(K::Rotation, M::To, o, e);
}
TweenDesc Tween::RotateFrom(GameObject* o, const Vector3& e) {
    return Make(K::Rotation, M::From, o, e);
}
TweenDesc Tween::RotateFrom(GameObject* o, const Axes& e) {
    return Make(K::Rotation, M::From, o, e);
}
TweenDesc Tween::RotateLocalTo(GameObject* o, const Vector3& e) {
    return Make(K::LocalRotation, M::To, o, e);
}
TweenDesc Tween::RotateLocalTo(GameObject* o, const Axes& e) {
    return Make(K::LocalRotation, M::To, o, e);
}
TweenDesc Tween::RotateLocalFrom(GameObject* o, const Vector3& e) {
    return Make(K::LocalRotation, M::From, o, e);
}
TweenDesc Tween::RotateLocalFrom(GameObject* o, const Axes& e) {
    return Make(K::LocalRotation, M::From, o, e);
}
// Despite the plain name this builds a LocalRotation tween, unlike RotateTo and RotateFrom, which
// use Rotation.
TweenDesc Tween::RotateBy(GameObject* o, const Vector3& d) {
    return Make(K::LocalRotation, M::By, o, d);
}
TweenDesc Tween::RotateBy(GameObject* o, const Axes& d) {
    return Make(K::LocalRotation, M::By, o, d);
}

// Alpha travels in the fourth component, so 0.5 becomes (0, 0, 0, 0.5); the zeros are filler, and
// kMaskAlpha marks what counts.
TweenDesc Tween::FadeTo(GameObject* o, float alpha) {
    return TweenDesc(K::Alpha, M::To, o, {0.f, 0.f, 0.f, alpha}, kMaskAlpha);
}
TweenDesc Tween::FadeFrom(GameObject* o, float alpha) {
    return TweenDesc(K::Alpha, M::From, o, {0.f, 0.f, 0.f, alpha}, kMaskAlpha);
}
// The mask takes in alpha as well, so the colour's own alpha is part of the target; FadeTo is the
// way to name alpha alone.
TweenDesc Tween::ColorTo(GameObject* o, const Color& c) {
    return TweenDesc(K::Color, M::To, o, tween_detail::ToVector4(c), kMaskRGBA);
}
TweenDesc Tween::ColorFrom(GameObject* o, const Color& c) {
    return TweenDesc(K::Color, M::From, o, tween_detail::ToVector4(c), kMaskRGBA);
}

// A single number rides in the first component: from 0 to 10 is stored as (0, 0, 0, 0) and (10, 0,
// 0, 0), and the kind FloatValue tells how to read it.
TweenDesc Tween::Value(GameObject* owner, float from, float to) {
    return TweenDesc(K::FloatValue, owner, {from, 0.f, 0.f, 0.f}, {to, 0.f, 0.f, 0.f});
}
TweenDesc Tween::Value(GameObject* owner, const Vector3& from, const Vector3& to) {
    return TweenDesc(K::VectorValue, owner, Vector4(from, 0.f), Vector4(to, 0.f));
}
// Both colours go through the same conversion as in ColorTo, so all four components have a start
// and an end.
TweenDesc Tween::Value(GameObject* owner, const Color& from, const Color& to) {
    return TweenDesc(K::ColorValue, owner, tween_detail::ToVector4(from),
                     tween_detail::ToVector4(to));
}

// Does nothing when there is no current system, so callers need not check for one first.
void Tween::Stop(GameObject* obj) {
    if (TweenSystem* s = TweenSystem::Current()) s->Stop(obj);
}
// False can mean that no system is current or that the system itself answered false; the caller
// cannot tell which.
bool Tween::Stop(TweenId id) {
    TweenSystem* s = TweenSystem::Current();
    return s && s->Stop(id);
}
bool Tween::IsTweening(GameObject* obj) {
    const TweenSystem* s = TweenSystem::Current();
    return s && s->IsTweening(obj);
}
// Without a current system nothing can be running, so the answer is false, as in IsTweening.
bool Tween::IsRunning(TweenId id) {
    const TweenSystem* s = TweenSystem::Current();
    return s && s->IsRunning(id);
}

}  // namespace engine
