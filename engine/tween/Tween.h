// Tween — the game-facing entry points of the tween library.
//
// Every factory returns a TweenDesc; nothing moves until its Start():
//
//     Tween::ScaleFrom(closeButton, {.x = 0.f, .y = 0.f}).Time(0.5f).Delay(2.5f)
//         .Ease(EaseType::Spring).Start();
//     Tween::FadeTo(title, 1.f).Time(2).Delay(1).Ease(EaseType::InCubic).Start();
//     Tween::RotateLocalTo(sky, {.z = 7.f}).Time(4).Ease(EaseType::Linear)
//         .Loop(LoopKind::PingPong).Start();
//     if (!Tween::IsTweening(gameObject())) ...;  Tween::Stop(popup);
//
// Targets are a full Vector3 or `Axes` naming only some axes ({.y = 0.f}); the other axes are left
// to whoever else moves the object. Moves come in world (MoveTo) and local (MoveLocalTo) flavours;
// rotations take Euler angles in degrees (world or local); "by" adds (moves, rotations) or
// multiplies (scale). Fades and colour tweens drive the object's first Colorable component and,
// unless told otherwise, the first Colorable of every child.
//
// Write full targets as Vector3{...}: a bare {1, 2, 3} could be a Vector3 or Axes and does not
// compile. IsTweening counts tweens still waiting in their delay.
//
// The functions work on the TweenSystem installed in the current Engine; without one they log an
// error and do nothing.
#pragma once

#include <optional>

#include "engine/tween/TweenDesc.h"

namespace engine {

class GameObject;

// Some of the three axes of a vector: Axes{.y = 0.f}.
struct Axes {
    std::optional<float> x{}, y{}, z{};  // initialisers keep {.y = 1} free of warnings
};

struct Tween {
    // World position.
    static TweenDesc MoveTo(GameObject* obj, const Vector3& position);
    static TweenDesc MoveTo(GameObject* obj, const Axes& position);
    static TweenDesc MoveFrom(GameObject* obj, const Vector3& position);
    static TweenDesc MoveFrom(GameObject* obj, const Axes& position);
    static TweenDesc MoveBy(GameObject* obj, const Vector3& offset);
    // Local position.
    static TweenDesc MoveLocalTo(GameObject* obj, const Vector3& position);
    static TweenDesc MoveLocalTo(GameObject* obj, const Axes& position);
    static TweenDesc MoveLocalFrom(GameObject* obj, const Vector3& position);
    static TweenDesc MoveLocalFrom(GameObject* obj, const Axes& position);
    // Local scale; ScaleBy multiplies the current scale.
    static TweenDesc ScaleTo(GameObject* obj, const Vector3& scale);
    static TweenDesc ScaleTo(GameObject* obj, const Axes& scale);
    static TweenDesc ScaleFrom(GameObject* obj, const Vector3& scale);
    static TweenDesc ScaleFrom(GameObject* obj, const Axes& scale);
    static TweenDesc ScaleBy(GameObject* obj, const Vector3& factor);
    static TweenDesc ScaleBy(GameObject* obj, const Axes& factor);
    // Euler angles in degrees. "To" and "from" take the shorter way round on each axis; RotateBy
    // adds to the local angles as given (360 on z is one full turn).
    static TweenDesc RotateTo(GameObject* obj, const Vector3& euler);
    static TweenDesc RotateTo(GameObject* obj, const Axes& euler);
    static TweenDesc RotateFrom(GameObject* obj, const Vector3& euler);
    static TweenDesc RotateFrom(GameObject* obj, const Axes& euler);
    static TweenDesc RotateLocalTo(GameObject* obj, const Vector3& euler);
    static TweenDesc RotateLocalTo(GameObject* obj, const Axes& euler);
    static TweenDesc RotateLocalFrom(GameObject* obj, const Vector3& euler);
    static TweenDesc RotateLocalFrom(GameObject* obj, const Axes& euler);
    static TweenDesc RotateBy(GameObject* obj, const Vector3& degrees);
    static TweenDesc RotateBy(GameObject* obj, const Axes& degrees);
    // Alpha and colour of the object's Colorable components.
    static TweenDesc FadeTo(GameObject* obj, float alpha);
    static TweenDesc FadeFrom(GameObject* obj, float alpha);
    static TweenDesc ColorTo(GameObject* obj, const Color& color);
    static TweenDesc ColorFrom(GameObject* obj, const Color& color);
    // Plain values, reported to OnUpdate. `owner` (may be null) ends the tween when it is destroyed
    // and receives by-name updates and completions that name no target.
    static TweenDesc Value(GameObject* owner, float from, float to);
    static TweenDesc Value(GameObject* owner, const Vector3& from, const Vector3& to);
    static TweenDesc Value(GameObject* owner, const Color& from, const Color& to);

    // Stops every tween of this object (running or still in its delay), where it stands, without
    // completion calls.
    static void Stop(GameObject* obj);
    // Stops one tween; false when it had already ended.
    static bool Stop(TweenId id);
    // True while any tween of the object runs or waits in its delay.
    static bool IsTweening(GameObject* obj);
    static bool IsRunning(TweenId id);
};

}  // namespace engine
