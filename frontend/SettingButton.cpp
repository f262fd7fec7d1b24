#include "frontend/SettingButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "frontend/BGSoundManager.h"
#include "frontend/SoundManager.h"
#include "frontend/mute.h"
#include "platform/PlayerPrefs.h"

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

void ToggleMute() {
    mute::mute1 = !PlayerSettings::Muted();
    platform::PlayerPrefs::SetString("isMuted", mute::mute1 ? "True" : "False");
    if (SoundManager* sound = SoundManager::Instance()) sound->SetIsMute(mute::mute1);
    if (BGSoundManager* music = BGSoundManager::Instance()) music->SetIsMute(mute::mute1);
    PlayerSettings::Apply();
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
    if (kind == Kind::Mute)
        ToggleMute();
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
