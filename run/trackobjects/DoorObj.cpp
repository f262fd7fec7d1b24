/*
 * Drives a two-leaf door from trigger entries: the object's name selects opening or closing, open
 * and closeAfter both reach the leaves through leaf, and tweens do the turning.
 */
#include "run/trackobjects/DoorObj.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

void DoorObj::OnTriggerEnter(engine::Collider&) {
    const std::string& name = gameObject().name;
    if (name == "DOpener") {
        open();
        // The delay counts from the entry, not from the end of the opening; with both times at 2
        // s, closing starts just as the opening is due to finish.
        if (AutoClose) StartCoroutine(closeAfter(CloseDelay));
    } else if (name == "DCloser" && !AutoClose) {
        StartCoroutine(closeAfter(kCloserDelay));
    }
}

engine::GameObject* DoorObj::leaf(int index) const {
    const engine::Transform* door = transform().parent();
    // A door with too few children yields null, and the callers skip that leaf.
    if (!door || door->childCount() <= index) return nullptr;
    return &door->GetChild(index)->gameObject();
}

void DoorObj::open() {
    const float turn[2] = {-kOpenAngle, kOpenAngle};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* l = leaf(i);
        if (!l) continue;
        const float z = l->transform().localEulerAngles().z;
        engine::Tween::RotateLocalTo(l, engine::Axes{.z = z + turn[i]}).Time(TimeToOpen).Start();
    }
}

engine::Coroutine DoorObj::closeAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    // The leaves are looked up after the wait, so no leaf pointer is held across the suspension.
    for (int i = 0; i < 2; ++i)
        if (engine::GameObject* l = leaf(i))
            engine::Tween::RotateLocalTo(l, engine::Axes{.z = 0.f}).Time(kCloseSeconds).Start();
}
