// TweenRecord — one tween as the TweenSystem stores it (internal to the tween library).
//
// The hot part (what every frame's pass reads) is a small fixed-size record kept in one contiguous
// array; callbacks, method names and colour targets live in TweenExtras, allocated once at Start()
// and only for tweens that have them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/TweenDesc.h"
#include "engine/tween/TweenProperty.h"

namespace engine::tween_detail {

struct TweenExtras {
    std::function<void(float)> onUpdateFloat;
    std::function<void(const Vector3&)> onUpdateVector;
    std::function<void(const Color&)> onUpdateColor;
    std::string updateMethod;
    Ref<Behaviour> updateTarget;
    bool hasUpdateTarget = false;
    std::function<void()> onComplete;
    std::string completeMethod;
    Ref<Behaviour> completeTarget;
    bool hasCompleteTarget = false;
    bool includeChildren = true;
    std::vector<ColorTarget> colors;
};

struct TweenRecord {
    TweenId id = 0;
    const GameObject* key = nullptr;  // identity only; always confirmed through `object`
    Ref<GameObject> object;
    Vector4 from{0, 0, 0, 0};
    Vector4 to{0, 0, 0, 0};
    Vector4 value{0, 0, 0, 0};  // the description's to / from / by value
    float elapsed = 0;
    float duration = 0;
    float delayLeft = 0;
    int playsLeft = 1;  // kInfiniteLoops = endless
    TweenKind kind = TweenKind::FloatValue;
    TweenMode mode = TweenMode::To;
    EaseType ease = EaseType::OutExpo;
    LoopKind loop = LoopKind::None;
    unsigned char mask = 0;
    bool hasObject = false;
    bool ignoreTimeScale = false;
    bool started = false;   // the delay is over and the start value was read
    bool reversed = false;  // a ping-pong play running backwards
    bool firstPass = true;
    bool done = false;
    bool hasUpdate = false;
    std::unique_ptr<TweenExtras> extras;

    // The tween's object when it still exists (nullptr for an ownerless value tween).
    GameObject* objectOrNull() const { return object.get(); }
    bool belongsTo(const GameObject* obj) const {
        return !done && key == obj && object.get() == obj;
    }
};

}  // namespace engine::tween_detail
