#include "frontend/SettingButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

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

}  // namespace

std::string SettingButton::Caption() const {
    if (kind == Kind::Mute) return PlayerSettings::Muted() ? "SOUND OFF" : "SOUND ON";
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
