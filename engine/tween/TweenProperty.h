// TweenProperty — reading and writing the property a tween animates (internal to the tween
// library).
//
// Transform properties travel as the xyz of a Vector4 (positions, scales, Euler angles in degrees);
// colours as rgba = xyzw, so a fade is a colour tween of the w channel alone. A mask bit per
// component says which ones the tween owns; the others are left as the object has them.
#pragma once

#include <vector>

#include "engine/core/Colorable.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenDesc.h"

namespace engine {

class GameObject;

namespace tween_detail {

inline constexpr unsigned char kMaskXYZ = 0b0111;
inline constexpr unsigned char kMaskRGBA = 0b1111;
inline constexpr unsigned char kMaskAlpha = 0b1000;

// Tweens of one channel on one object would fight over the same value.
enum class Channel : unsigned char { None, Position, Rotation, Scale, Color };
constexpr Channel ChannelOf(TweenKind kind) {
    switch (kind) {
        case TweenKind::Position:
        case TweenKind::LocalPosition:
            return Channel::Position;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation:
            return Channel::Rotation;
        case TweenKind::Scale:
            return Channel::Scale;
        case TweenKind::Alpha:
        case TweenKind::Color:
            return Channel::Color;
        default:
            return Channel::None;
    }
}
constexpr bool IsTransformKind(TweenKind kind) {
    const Channel c = ChannelOf(kind);
    return c == Channel::Position || c == Channel::Rotation || c == Channel::Scale;
}
constexpr bool IsColorKind(TweenKind kind) {
    return ChannelOf(kind) == Channel::Color;
}
constexpr bool IsRotationKind(TweenKind kind) {
    return ChannelOf(kind) == Channel::Rotation;
}
const char* KindName(TweenKind kind);

Vector4 ReadTransform(TweenKind kind, const Transform& t);
// Writes the masked components of v; position and scale keep the other axes as they are now.
// Inline: it runs for every transform tween on every frame.
inline void WriteTransform(TweenKind kind, Transform& t, const Vector4& v, unsigned char mask);

// `base` with the masked components taken from `value`.
inline Vector4 Masked(const Vector4& base, const Vector4& value, unsigned char mask) {
    Vector4 out = base;
    for (int i = 0; i < 4; ++i)
        if (mask & (1u << i)) out[i] = value[i];
    return out;
}
inline Vector3 MergeAxes(const Vector3& now, const Vector4& v, unsigned char mask) {
    if ((mask & kMaskXYZ) == kMaskXYZ) return Vector3(v);
    return Vector3(Masked(Vector4(now, 0.f), v, mask));
}

inline void WriteTransform(TweenKind kind, Transform& t, const Vector4& v, unsigned char mask) {
    switch (kind) {
        case TweenKind::Position:
            t.setPosition(MergeAxes(t.position(), v, mask));
            break;
        case TweenKind::LocalPosition:
            t.setLocalPosition(MergeAxes(t.localPosition(), v, mask));
            break;
        case TweenKind::Scale:
            t.setLocalScale(MergeAxes(t.localScale(), v, mask));
            break;
        // Rotations were captured whole at the start (unowned axes hold their start angle), because
        // reading Euler angles back from a rotation every frame can flip between equivalent
        // triples.
        case TweenKind::Rotation:
            t.setEulerAngles(Vector3(v));
            break;
        case TweenKind::LocalRotation:
            t.setLocalEulerAngles(Vector3(v));
            break;
        default:
            break;
    }
}

// Like Masked, for angles: each masked component is moved by the shorter way round from `base`.
Vector4 MaskedAngles(const Vector4& base, const Vector4& value, unsigned char mask);
// from + (to - from) * e, exactly `from` at e = 0 and exactly `to` at e = 1.
inline Vector4 Interpolate(const Vector4& from, const Vector4& to, float e) {
    if (e == 0.f) return from;
    if (e == 1.f) return to;
    return from + (to - from) * e;
}

inline Vector4 ToVector4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
inline Color ToColor(const Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}

// One Colorable driven by a colour or alpha tween, with its own start and end.
struct ColorTarget {
    Ref<Component> component;
    Colorable* colorable = nullptr;
    Vector4 from{0, 0, 0, 0};
    Vector4 to{0, 0, 0, 0};
};

// The first Colorable of the object and, when asked, of every object below it.
void CollectColorTargets(GameObject& obj, bool includeChildren, std::vector<ColorTarget>& out);
// Writes the masked channels of from..to at e; drops targets whose component is gone. Returns the
// number of targets still alive.
std::size_t WriteColors(std::vector<ColorTarget>& targets, float e, unsigned char mask);

}  // namespace tween_detail
}  // namespace engine
