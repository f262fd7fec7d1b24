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
#include "engine/tween/TweenDesc.h"

namespace engine {

class GameObject;
class Transform;

namespace tween_detail {

inline constexpr unsigned char kMaskXYZ = 0b0111;
inline constexpr unsigned char kMaskRGBA = 0b1111;
inline constexpr unsigned char kMaskAlpha = 0b1000;

// Tweens of one channel on one object would fight over the same value.
enum class Channel : unsigned char { None, Position, Rotation, Scale, Color };
Channel ChannelOf(TweenKind kind);
bool IsTransformKind(TweenKind kind);
bool IsColorKind(TweenKind kind);
bool IsRotationKind(TweenKind kind);
const char* KindName(TweenKind kind);

Vector4 ReadTransform(TweenKind kind, const Transform& t);
// Writes the masked components of v; position and scale keep the other axes as they are now.
void WriteTransform(TweenKind kind, Transform& t, const Vector4& v, unsigned char mask);

// `base` with the masked components taken from `value`.
Vector4 Masked(const Vector4& base, const Vector4& value, unsigned char mask);
// Like Masked, for angles: each masked component is moved by the shorter way round from `base`.
Vector4 MaskedAngles(const Vector4& base, const Vector4& value, unsigned char mask);
// from + (to - from) * e, exactly `from` at e = 0 and exactly `to` at e = 1.
Vector4 Interpolate(const Vector4& from, const Vector4& to, float e);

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
