#include "frontend/SettingButton.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "frontend/Accessibility.h"
#include "frontend/SwipeKeys.h"

namespace frontend {

namespace {

Setting SettingOf(SettingButton::Kind kind) {
    switch (kind) {
        case SettingButton::Kind::Music:
            return Setting::Music;
        case SettingButton::Kind::Effects:
            return Setting::Effects;
        default:
            return Setting::Fullscreen;
    }
}

// The accessibility choice of a kind, if it is one.
std::optional<Access> AccessOf(SettingButton::Kind kind) {
    switch (kind) {
        case SettingButton::Kind::ReducedMotion:
            return Access::ReducedMotion;
        case SettingButton::Kind::Palette:
            return Access::Palette;
        case SettingButton::Kind::TextSize:
            return Access::TextSize;
        default:
            return std::nullopt;
    }
}

// The swipe of a key kind, if it is one.
std::optional<engine::SwipeDirection> SwipeOf(SettingButton::Kind kind) {
    switch (kind) {
        case SettingButton::Kind::SwipeLeft:
            return engine::SwipeDirection::Left;
        case SettingButton::Kind::SwipeRight:
            return engine::SwipeDirection::Right;
        case SettingButton::Kind::SwipeUp:
            return engine::SwipeDirection::Up;
        case SettingButton::Kind::SwipeDown:
            return engine::SwipeDirection::Down;
        default:
            return std::nullopt;
    }
}

// The key pressed this frame, if any.
engine::KeyCode KeyPressedNow() {
    for (int k = static_cast<int>(engine::KeyCode::None) + 1;
         k <= static_cast<int>(engine::KeyCode::End); ++k)
        if (engine::Input::GetKeyDown(static_cast<engine::KeyCode>(k)))
            return static_cast<engine::KeyCode>(k);
    return engine::KeyCode::None;
}

}  // namespace

std::string SettingButton::Caption() const {
    if (capturing_) return "PRESS A KEY";
    if (const auto swipe = SwipeOf(kind)) return SwipeKeys::Caption(*swipe);
    if (kind == Kind::Mute) return PlayerSettings::Muted() ? "SOUND OFF" : "SOUND ON";
    if (const auto access = AccessOf(kind)) return Accessibility::Caption(*access);
    return PlayerSettings::Caption(SettingOf(kind));
}

void SettingButton::Start() {
    ShowCaption();
}

void SettingButton::Update() {
    if (!capturing_) return;
    Capture();
}

void SettingButton::OnMouseDown() {
    if (SwipeOf(kind)) {
        capturing_ = true;
        captureFrame_ = engine::Time::frameCount();
        ShowCaption();
        return;
    }
    // The mute kind sits behind the object's `mute` button, which has flipped and stored the flag
    // by now (a press reaches an object's behaviours in the order they were added): only the mix
    // is left to follow it.
    if (kind == Kind::Mute)
        PlayerSettings::Apply();
    else if (const auto access = AccessOf(kind))
        Accessibility::Step(*access);
    else
        PlayerSettings::Step(SettingOf(kind));
    ShowCaption();
}

void SettingButton::Capture() {
    // The press that began the capture (a tap, or Enter on the focus ring) is not the answer.
    if (engine::Time::frameCount() == captureFrame_) return;
    const engine::KeyCode key = KeyPressedNow();
    if (key == engine::KeyCode::None && !engine::Input::GetMouseButtonDown(0)) return;
    capturing_ = false;
    if (key != engine::KeyCode::None) SwipeKeys::Bind(*SwipeOf(kind), key);
    // A swap changed another button's key too: every swipe button shows its key again.
    for (SettingButton* other : engine::FindObjectsOfType<SettingButton>())
        if (SwipeOf(other->kind)) other->ShowCaption();
}

void SettingButton::ShowCaption() {
    for (engine::Transform* child : transform().children())
        if (child->gameObject().name == label)
            if (auto* text = child->gameObject().GetComponent<engine::TextMesh>())
                text->text = Caption();
}

}  // namespace frontend
