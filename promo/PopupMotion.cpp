/*
 * Small null-tolerant helpers for popup objects: two spring entrances and access to text and
 * visibility. Each entrance first puts the object in its resting state, then starts a tween from
 * the hidden state back to it.
 */
#include "promo/PopupMotion.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace promo {

void SlideIn(engine::GameObject* panel, bool ignoreTimeScale) {
    if (!panel) return;
    // The resting place is set before the tween, so a panel reopened in mid-slide still ends at
    // the origin and not where it was interrupted.
    panel->transform().setLocalPosition({0, 0, 0});
    engine::Tween::MoveLocalFrom(panel, engine::Axes{.y = 1000.f})
        .Time(0.4f)
        .Ease(engine::EaseType::Spring)
        .IgnoreTimeScale(ignoreTimeScale)
        .Start();
}

void PopInLate(engine::GameObject* obj, float delay, float time, bool ignoreTimeScale) {
    if (!obj) return;
    // An earlier tween left running would go on writing the scale during the new one.
    engine::Tween::Stop(obj);
    obj->transform().setLocalScale({1, 1, 1});
    engine::Tween::ScaleFrom(obj, engine::Axes{.x = 0.f, .y = 0.f})
        .Time(time)
        .Delay(delay)
        .Ease(engine::EaseType::Spring)
        .IgnoreTimeScale(ignoreTimeScale)
        .Start();
}

void SetText(engine::GameObject* obj, const std::string& text) {
    if (!obj) return;
    if (auto* t = obj->GetComponent<engine::Text>()) t->text = text;
}

// An empty result can mean no object, no Text on it, or a Text that is empty.
std::string TextOf(engine::GameObject* obj) {
    if (!obj) return {};
    auto* t = obj->GetComponent<engine::Text>();
    return t ? t->text : std::string();
}

void SetShown(engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

}  // namespace promo
