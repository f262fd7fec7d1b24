// TweenDesc — the description of one tween: what it animates, towards what, and how.
//
// Make one with a factory of engine::Tween (Tween::MoveTo, Tween::FadeFrom, Tween::Value ...),
// adjust it with the chainable setters, and run it with Start():
//
//     Tween::MoveLocalTo(body, {.y = 0.f}).Time(2).Ease(EaseType::OutElastic).Start();
//     Tween::Value(gameObject(), 0.f, 1.f).Time(0.5f).Ease(EaseType::Linear)
//         .OnUpdate("RotateAmount", this).Start();
//
// A description is a plain value: it can be kept in a field, copied and started later, or several
// times (a "prepared tween"). Setters called on a temporary return a new value marked
// [[nodiscard]], so a chain that forgets Start() is a compiler warning, not a silent no-op.
//
// Defaults ("the library's default"): time 1 s, no delay, ease out-expo, no loop, scaled time,
// fades and colours cover the object's children too.
//
// Start() returns the tween's id (0 when nothing was started: no object given, or no TweenSystem
// installed; both are logged). All timing semantics are described in TweenSystem.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Behaviour;
class GameObject;

using TweenId = std::uint64_t;
inline constexpr int kInfiniteLoops = -1;

// What happens when a tween reaches its end: stop; jump back to the start and play again; or play
// backwards, then forwards, and so on.
enum class LoopKind : unsigned char { None, Loop, PingPong };

// The animated property.
enum class TweenKind : unsigned char {
    Position,       // world position
    LocalPosition,  // position relative to the parent
    Scale,          // local scale
    Rotation,       // world Euler angles
    LocalRotation,  // local Euler angles
    Alpha,          // alpha of the object's Colorable components
    Color,          // colour of the object's Colorable components
    FloatValue,     // plain values reported to the update callback
    VectorValue,
    ColorValue,
};

// How the given value is read: the end ("to"), the start ("from": the object jumps there at once
// and returns to where it was), or an amount added to the current value (a factor for scale: "by").
enum class TweenMode : unsigned char { To, From, By, Between };

class TweenDesc {
  public:
    TweenDesc(TweenKind kind, TweenMode mode, GameObject* object, Vector4 value,
              unsigned char axisMask);
    // Plain value tweens: from `start` to `end`; `owner` (may be null) ends the tween when
    // destroyed.
    TweenDesc(TweenKind kind, GameObject* owner, Vector4 start, Vector4 end);

    // Duration of one play in seconds (0 = at once, on the next tween pass).
    TweenDesc& Time(float seconds) &;
    [[nodiscard]] TweenDesc Time(float seconds) &&;
    // Wait before the first play, in seconds of the tween's clock.
    TweenDesc& Delay(float seconds) &;
    [[nodiscard]] TweenDesc Delay(float seconds) &&;
    TweenDesc& Ease(EaseType type) &;
    [[nodiscard]] TweenDesc Ease(EaseType type) &&;
    // Loop kind and the number of plays (kInfiniteLoops = forever). A ping-pong play is one
    // direction: Loop(PingPong, 2) goes there and back once.
    TweenDesc& Loop(LoopKind kind, int plays = kInfiniteLoops) &;
    [[nodiscard]] TweenDesc Loop(LoopKind kind, int plays = kInfiniteLoops) &&;
    // Runs on unscaled (real) time: keeps going at time scale 0.
    TweenDesc& IgnoreTimeScale(bool ignore = true) &;
    [[nodiscard]] TweenDesc IgnoreTimeScale(bool ignore = true) &&;
    // Fades and colour tweens: also drive the first Colorable of every child (default true).
    TweenDesc& IncludeChildren(bool include) &;
    [[nodiscard]] TweenDesc IncludeChildren(bool include) &&;

    // Called on every tween pass that changes the value, with the value: float for value tweens and
    // fades, Vector3 for moves, scales, rotations and vector values, Color for colours. A float
    // callback on a vector or colour tween receives the eased progress instead.
    TweenDesc& OnUpdate(std::function<void(float)> fn) &;
    [[nodiscard]] TweenDesc OnUpdate(std::function<void(float)> fn) &&;
    TweenDesc& OnUpdate(std::function<void(const Vector3&)> fn) &;
    [[nodiscard]] TweenDesc OnUpdate(std::function<void(const Vector3&)> fn) &&;
    TweenDesc& OnUpdate(std::function<void(const engine::Color&)> fn) &;
    [[nodiscard]] TweenDesc OnUpdate(std::function<void(const engine::Color&)> fn) &&;
    // The same float, delivered by method name (see "Calls by name" in TweenSystem.h).
    TweenDesc& OnUpdate(std::string method, Behaviour* target = nullptr) &;
    [[nodiscard]] TweenDesc OnUpdate(std::string method, Behaviour* target = nullptr) &&;
    // Called once when the last play ends (never for endless loops, never when stopped).
    TweenDesc& OnComplete(std::function<void()> fn) &;
    [[nodiscard]] TweenDesc OnComplete(std::function<void()> fn) &&;
    TweenDesc& OnComplete(std::string method, Behaviour* target = nullptr) &;
    [[nodiscard]] TweenDesc OnComplete(std::string method, Behaviour* target = nullptr) &&;

    TweenId Start() const&;
    TweenId Start() &&;

    // Read access (the tween system and tests).
    TweenKind kind() const { return kind_; }
    TweenMode mode() const { return mode_; }
    float time() const { return time_; }
    float delay() const { return delay_; }
    EaseType ease() const { return ease_; }
    LoopKind loopKind() const { return loop_; }
    int plays() const { return plays_; }
    bool ignoresTimeScale() const { return ignoreTimeScale_; }

  private:
    friend class TweenSystem;

    TweenKind kind_;
    TweenMode mode_;
    unsigned char axisMask_;  // bit i: component i of the value is animated
    bool needsObject_;        // a property tween: without an object it cannot run
    bool objectGiven_;        // the tween belongs to an object and ends with it
    Ref<GameObject> object_;
    Vector4 value_;  // to / from / by value; the end of value tweens
    Vector4 start_;  // the start of value tweens
    float time_ = 1.f;
    float delay_ = 0.f;
    EaseType ease_ = EaseType::OutExpo;
    LoopKind loop_ = LoopKind::None;
    int plays_ = 1;
    bool ignoreTimeScale_ = false;
    bool includeChildren_ = true;

    std::function<void(float)> onUpdateFloat_;
    std::function<void(const Vector3&)> onUpdateVector_;
    std::function<void(const engine::Color&)> onUpdateColor_;
    std::string updateMethod_;
    Ref<Behaviour> updateTarget_;
    bool updateTargetGiven_ = false;
    std::function<void()> onComplete_;
    std::string completeMethod_;
    Ref<Behaviour> completeTarget_;
    bool completeTargetGiven_ = false;
};

}  // namespace engine
