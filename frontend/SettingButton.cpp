#include "frontend/SettingButton.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "frontend/Accessibility.h"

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

}  // namespace

std::string SettingButton::Caption() const {
    if (kind == Kind::Mute) return PlayerSettings::Muted() ? "SOUND OFF" : "SOUND ON";
    if (const auto access = AccessOf(kind)) return Accessibility::Caption(*access);
    return PlayerSettings::Caption(SettingOf(kind));
}

void SettingButton::Start() {
    ShowCaption();
}

void SettingButton::OnMouseDown() {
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

void SettingButton::ShowCaption() {
    for (engine::Transform* child : transform().children())
        if (child->gameObject().name == label)
            if (auto* text = child->gameObject().GetComponent<engine::TextMesh>())
                text->text = Caption();
}

}  // namespace frontend
