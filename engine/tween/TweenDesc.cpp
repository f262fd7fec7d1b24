/*
 * Builds a tween description and hands it to the TweenSystem. The setters only store what they are
 * given: negative times and callbacks that do not fit the tween's kind are dealt with when Start()
 * adds the description. They can therefore be called in any order, and a repeated call replaces
 * the earlier value.
 */
#include "engine/tween/TweenDesc.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// The object's presence is kept apart from the reference, because the reference reads as null once
// the object is destroyed. Add() can then log an error for a missing object but quietly return 0
// for one that died since. The start is only a placeholder here; both ends are worked out from the
// object later.
TweenDesc::TweenDesc(TweenKind kind, TweenMode mode, GameObject* object, Vector4 value,
                     unsigned char axisMask)
    : kind_(kind),
      mode_(mode),
      axisMask_(axisMask),
      needsObject_(true),
      objectGiven_(object != nullptr),
      object_(object),
      value_(value),
      start_(value) {}

// Both ends are final, since Between tweens skip the capture step. A null owner is accepted.
TweenDesc::TweenDesc(TweenKind kind, GameObject* owner, Vector4 start, Vector4 end)
    : kind_(kind),
      mode_(TweenMode::Between),
      axisMask_(0b1111),
      needsObject_(false),
      objectGiven_(owner != nullptr),
      object_(owner),
      value_(end),
      start_(start) {}

// Each setter has an lvalue form (edit a kept description) and an rvalue form (a chain on a
// temporary), which moves the description along.
TweenDesc& TweenDesc::Time(float seconds) & {
    time_ = seconds;
    return *this;
}
TweenDesc TweenDesc::Time(float seconds) && {
    // Inside this overload *this is an lvalue, so the call picks the & form. The move keeps the
    // callbacks and strings from being copied at each link of the chain; the other rvalue setters
    // work the same way.
    return std::move(Time(seconds));
}

TweenDesc& TweenDesc::Delay(float seconds) & {
    delay_ = seconds;
    return *this;
}
TweenDesc TweenDesc::Delay(float seconds) && {
    return std::move(Delay(seconds));
}

TweenDesc& TweenDesc::Ease(EaseType type) & {
    ease_ = type;
    return *this;
}
TweenDesc TweenDesc::Ease(EaseType type) && {
    return std::move(Ease(type));
}

TweenDesc& TweenDesc::Loop(LoopKind kind, int plays) & {
    loop_ = kind;
    // Without this, Loop(LoopKind::None) would keep the default of -1 plays and never end.
    plays_ = kind == LoopKind::None ? 1 : plays;
    return *this;
}
TweenDesc TweenDesc::Loop(LoopKind kind, int plays) && {
    return std::move(Loop(kind, plays));
}

TweenDesc& TweenDesc::IgnoreTimeScale(bool ignore) & {
    ignoreTimeScale_ = ignore;
    return *this;
}
TweenDesc TweenDesc::IgnoreTimeScale(bool ignore) && {
    return std::move(IgnoreTimeScale(ignore));
}

TweenDesc& TweenDesc::IncludeChildren(bool include) & {
    includeChildren_ = include;
    return *this;
}
TweenDesc TweenDesc::IncludeChildren(bool include) && {
    return std::move(IncludeChildren(include));
}

TweenDesc& TweenDesc::OnUpdate(std::function<void(float)> fn) & {
    onUpdateFloat_ = std::move(fn);
    return *this;
}
TweenDesc TweenDesc::OnUpdate(std::function<void(float)> fn) && {
    return std::move(OnUpdate(std::move(fn)));
}
// Each callback type has its own field, so one description can carry several and all that fit are
// called.
TweenDesc& TweenDesc::OnUpdate(std::function<void(const Vector3&)> fn) & {
    onUpdateVector_ = std::move(fn);
    return *this;
}
TweenDesc TweenDesc::OnUpdate(std::function<void(const Vector3&)> fn) && {
    return std::move(OnUpdate(std::move(fn)));
}
TweenDesc& TweenDesc::OnUpdate(std::function<void(const engine::Color&)> fn) & {
    onUpdateColor_ = std::move(fn);
    return *this;
}
TweenDesc TweenDesc::OnUpdate(std::function<void(const engine::Color&)> fn) && {
    return std::move(OnUpdate(std::move(fn)));
}
TweenDesc& TweenDesc::OnUpdate(std::string method, Behaviour* target) & {
    updateMethod_ = std::move(method);
    updateTarget_ = target;
    // Tells "no target named", which falls back to the object's behaviours, from "target destroyed
    // since", which delivers to nobody.
    updateTargetGiven_ = target != nullptr;
    return *this;
}
TweenDesc TweenDesc::OnUpdate(std::string method, Behaviour* target) && {
    return std::move(OnUpdate(std::move(method), target));
}

TweenDesc& TweenDesc::OnComplete(std::function<void()> fn) & {
    onComplete_ = std::move(fn);
    return *this;
}
TweenDesc TweenDesc::OnComplete(std::function<void()> fn) && {
    return std::move(OnComplete(std::move(fn)));
}
TweenDesc& TweenDesc::OnComplete(std::string method, Behaviour* target) & {
    completeMethod_ = std::move(method);
    completeTarget_ = target;
    completeTargetGiven_ = target != nullptr;
    return *this;
}
TweenDesc TweenDesc::OnComplete(std::string method, Behaviour* target) && {
    return std::move(OnComplete(std::move(method), target));
}

namespace {
TweenSystem* SystemOrLog() {
    TweenSystem* system = TweenSystem::Current();
    if (!system) Debug::LogError("Tween: no TweenSystem is installed in the engine");
    return system;
}
}  // namespace

// Add() takes its description by value, so this form passes a copy and the original can be started
// again.
TweenId TweenDesc::Start() const& {
    TweenSystem* system = SystemOrLog();
    return system ? system->Add(*this) : 0;
}

TweenId TweenDesc::Start() && {
    TweenSystem* system = SystemOrLog();
    return system ? system->Add(std::move(*this)) : 0;
}

}  // namespace engine
