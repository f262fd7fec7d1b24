#include "run/Gui_PlayArea.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "frontend/BGSoundManager.h"
#include "frontend/MenuPage.h"
#include "frontend/PageLinks.h"
#include "frontend/SoundManager.h"
#include "missions/MissionStage.h"
#include "missions/missionsScript.h"
#include "platform/PlayerPrefs.h"
#include "progress/Counters.h"
#include "progress/GameEnums.h"
#include "run/runner/PlyerMStright.h"

namespace {
constexpr int kVideoReviveLimit = 3;
constexpr float kEffectVolume = 0.6f;
// Opening the character page makes the next revive cost one key again.
void ResetRevivePrice() {
    Gui_PlayArea::SaveTimes = 1;
}
[[maybe_unused]] const bool kRevivePriceResetProvided =
    frontend::ProvideCharacterPageOpened(&ResetRevivePrice);

// The mission controller stores the coins of a finished mission and plays the mission sound.
int HudCoins() {
    return Gui_PlayArea::gui ? Gui_PlayArea::gui->Coins : 0;
}
std::shared_ptr<engine::AudioClip> HudMissionSound() {
    return Gui_PlayArea::gui ? Gui_PlayArea::gui->MissionSound : nullptr;
}
[[maybe_unused]] const bool kHudPiecesProvided =
    missions::ProvideHudPieces({&HudCoins, &HudMissionSound});

}  // namespace

// ---------------------------------------------------------------------------------------------
// The class level of run::RunHud: this class owns the fields behind it.

run::RunHud* run::RunHud::Live() {
    return Gui_PlayArea::gui.get();
}

bool run::RunHud::GamePaused() {
    return Gui_PlayArea::gamePause;
}

void run::RunHud::Unpause() {
    Gui_PlayArea::gamePause = false;
}

void run::RunHud::ArmReviveOffer() {
    Gui_PlayArea::OneShot = true;
    Gui_PlayArea::aaa = Gui_PlayArea::kReviveCountFrom;
}

void run::RunHud::RefillReviveCount() {
    Gui_PlayArea::aaa = Gui_PlayArea::kReviveCountFrom;
}

const engine::MethodTable& Gui_PlayArea::methodTable() const {
    static const engine::MethodTable table = engine::MethodTable::Of<Gui_PlayArea>({
        {"RotateAmount", &Gui_PlayArea::RotateAmount},
        {"ResumeWithFullHealth", &Gui_PlayArea::ResumeWithFullHealth},
        {"CompleteMethod", &Gui_PlayArea::CompleteMethod},
        {"MakeFail", &Gui_PlayArea::MakeFail},
    });
    return table;
}

void Gui_PlayArea::SetText(engine::GameObject* obj, const std::string& text) {
    if (!obj) return;
    if (auto* t = obj->GetComponent<engine::Text>()) t->text = text;
    if (auto* t = obj->GetComponent<engine::TextMesh>()) t->text = text;
}

void Gui_PlayArea::SetShown(engine::GameObject* obj, bool shown) {
    if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

void Gui_PlayArea::PlayEffect(const Clip& clip) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayAudioClip(clip, kEffectVolume);
}

// ---------------------------------------------------------------------------------------------
// What the runner shows and plays through run::RunHud

const Gui_PlayArea::Clip& Gui_PlayArea::SoundClip(Sound sound) const {
    switch (sound) {
        case Sound::Fruit:
            return FruitSound;
        case Sound::PowerUp:
            return powerUpSound;
        case Sound::PowerUp2:
            return powerUpSound2;
        case Sound::Hit:
            return HitSound;
        case Sound::WaterFail:
            return waterSoundFail;
    }
    return waterSoundFail;  // not reached: every sound has its case
}

void Gui_PlayArea::SilenceRunningLoop() {
    if (RuunerSorce) RuunerSorce->volume = 0.f;
}

void Gui_PlayArea::RestartRunMusic() {
    if (BGSoundManager* bg = BGSoundManager::Instance()) bg->PlayAudioClip(GameBgSound);
}

void Gui_PlayArea::AddRunCoins(int amount) {
    Coins = progress::SaturatingAdd(Coins, amount);
    SetText(coinsTxt.get(), std::to_string(Coins));
}

void Gui_PlayArea::ShowIcon(Icon icon, bool shown) {
    switch (icon) {
        case Icon::Shield:
            SetShown(shieldIcon.get(), shown);
            break;
        case Icon::Booster:
            SetShown(boosterIcon.get(), shown);
            break;
        case Icon::CoinDoubler:
            SetShown(CDoubleIcon.get(), shown);
            break;
    }
}

void Gui_PlayArea::DrainTimerBar(float seconds) {
    engine::GameObject* bar = boosterBar.get();
    if (!bar) return;
    // A new drain replaces the one under way: the bar shows the power-up that started last.
    engine::Tween::Stop(bar);
    bar->transform().setLocalScale({1, 1, 1});
    engine::Tween::ScaleTo(bar, engine::Axes{.x = 0.f})
        .Time(seconds)
        .Ease(engine::EaseType::Linear)
        .Start();
}

void Gui_PlayArea::CancelReviveCountdown() {
    CancelInvoke("RotateAmount");
}

void Gui_PlayArea::OpenRestoreCountdown() {
    SetShown(StartKeysPop.get(), false);
    SetShown(waitText.get(), true);
}

void Gui_PlayArea::ShowRestoreStep(const char* text) {
    SetText(waitText.get(), text);
}

void Gui_PlayArea::CloseRestoreCountdown() {
    SetShown(waitText.get(), false);
}

// ---------------------------------------------------------------------------------------------
// The HUD's own frame and revive offer

void Gui_PlayArea::Awake() {
    gamePause = false;
    engine::Time::SetTimeScale(1.f);
    gui = this;
    missionsScript::CoinsBefore = 0;
    SetShown(LifesPop.get(), false);
    if (BGSoundManager* bg = BGSoundManager::Instance()) {
        bg->PlayAudioClip(GameBgSound);
        bg->SetVolume(60);
    }
    if (RuunerSorce) {
        RuunerSorce->clip = RunningSound;
        RuunerSorce->loop = true;
        if (RunningSound && !RuunerSorce->isPlaying()) RuunerSorce->Play();
    }
    for (auto* icon : {shieldIcon.get(), boosterIcon.get(), CDoubleIcon.get()})
        SetShown(icon, false);
    SetText(keysTimeTxt.get(), std::to_string(kReviveCountFrom));
}

void Gui_PlayArea::OnDestroy() {
    if (gui.get() == this) gui.reset();
}

void Gui_PlayArea::Update() {
    PlyerMStright* runner = PlyerMStright::playerStraight.get();
    if (!runner || runner->StopRun) {
        if (MenuPage::isSinglePlayer && runner && !runner->justRestarted) offerRevive();
        return;
    }
    SetShown(LifesPop.get(), false);
}

void Gui_PlayArea::offerRevive() {
    if (saveMeLimit == kVideoReviveLimit) {
        failRun();
        return;
    }
    SetShown(LifesPop.get(), true);
    SetText(Needkeystxt.get(), std::to_string(SaveTimes));
    totalLifes = platform::PlayerPrefs::GetInt(GameEnums::Keys, 0);
    if (OneShot) {
        OneShot = false;
        InvokeRepeating("RotateAmount", 1.f, 1.f);
    }
}

void Gui_PlayArea::RotateAmount() {
    --aaa;
    if (aaa < 0) {
        failRun();
        return;
    }
    PlayEffect(aaa == 0 ? powerUpSound : TimerSound);
    SetText(keysTimeTxt.get(), std::to_string(aaa));
}

void Gui_PlayArea::failRun() {
    CancelInvoke("RotateAmount");
    if (leaving_) return;  // one request is enough; the load happens at the end of the frame
    leaving_ = true;
    PlyerMStright::gototry = true;
    engine::SceneManager::LoadScene("TryAgain");
}

void Gui_PlayArea::ResumeWithFullHealth() {
    aaa = kReviveCountFrom;
    if (PlyerMStright* runner = PlyerMStright::playerStraight.get()) runner->Restart2();
    SetShown(LifesPop.get(), false);
}

void Gui_PlayArea::CompleteMethod() {
    ++saveMeLimit;
    CancelInvoke("RotateAmount");
    ResumeWithFullHealth();
}

void Gui_PlayArea::MakeFail() {
    failRun();
}
