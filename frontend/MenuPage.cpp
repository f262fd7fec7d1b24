/*
 * Runs the menu page: its entry animation, its settings panel and what each button does. Once no
 * splash shows, pageCreated starts the ring tween, which calls RotateAmountNew by name, and that
 * launches the button and title animations once. Update casts a ray from each press and hands the
 * name of the object it hits to OnButtonHit. show only animates the settings widgets, so its
 * callers keep `showSettings` in step, and the fade-out callback relies on that flag.
 */
#include "frontend/MenuPage.h"

#include "frontend/MenuBgSound.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "frontend/Accessibility.h"
#include "frontend/Loading.h"
#include "frontend/MenuLinks.h"
#include "frontend/PageLinks.h"
#include "frontend/PopupManager.h"
#include "frontend/SoundManager.h"
#include "platform/Application.h"
#include "promo/AdManager.h"
#include "promo/UmpManagerz.h"

using engine::Axes;
using engine::EaseType;
using engine::Tween;

namespace {

// A missing AdManager counts as no splash.
bool SplashShowing() {
    return AdManager::instance && AdManager::instance->splashShowing();
}

}  // namespace

void MenuPage::Awake() {
    if (SplashShowing())
        StartCoroutine(createAfterSplash());
    else
        pageCreated();
}

engine::Coroutine MenuPage::createAfterSplash() {
    co_await engine::WaitUntil([] { return !SplashShowing(); });
    pageCreated();
}

void MenuPage::pageCreated() {
    created_ = true;
    if (PopupManager::mee && PopupManager::mee->blurBoard)
        PopupManager::mee->blurBoard->SetActive(false);
    if (Player) Tween::MoveTo(Player.get(), Axes{.z = 0.f}).Time(5).Start();
    // The ring empties over half a second; its first update brings the buttons and title in.
    Tween::Value(&gameObject(), 1.f, 0.f)
        .Time(0.5f)
        .Delay(0.01f)
        .Ease(EaseType::Linear)
        .OnUpdate("RotateAmountNew", this)
        .Start();
    playClick();
    // Current() rather than `mee`, which is set in the music object's Start and may still be empty
    // while this page wakes.
    if (MenuBgSound* music = MenuBgSound::Current()) music->PlaySound();
    if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::Menu, 1, 0);
}

void MenuPage::Start() {
    setEnabled(true);
    engine::Time::SetTimeScale(1);  // a run left while paused resumes normal time here
}

void MenuPage::setFill(float amount) {
    if (!loadImage) return;
    if (auto* image = loadImage->GetComponent<engine::Image>()) image->fillAmount = amount;
}

void MenuPage::playClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioClip(BtnSound, 0.6f);
}

void MenuPage::RotateAmountNew(float currentVal) {
    setFill(currentVal);
    // The ring's tween runs from 1 to 0, so this matches at its full end; entryRan_ keeps a
    // repeated 1 from starting the entry twice.
    if (currentVal == 1.f && !entryRan_) {
        entryRan_ = true;
        animateAllButtons();
        titleEffect();
    }
}

// Serves the 0 to 1 fill after PlayButton, which also reaches 1 but must do no more than draw the
// ring.
void MenuPage::RotateAmount(float currentVal) {
    setFill(currentVal);
}

void MenuPage::animateAllButtons() {
    auto fadeNow = [](const engine::Ref<engine::GameObject>& obj) {
        if (obj) Tween::FadeTo(obj.get(), 0.f).Time(0).Ease(EaseType::InCubic).Start();
    };
    fadeNow(settingsPatch);
    fadeNow(SettingsPop);
    if (settingsPatch) settingsPatch->SetActive(false);
    fadeNow(audioBtn);
    fadeNow(MgBtn);
    showSettings = false;
    for (const auto& b : {audioBtn, MgBtn})
        if (b) Tween::ScaleTo(b.get(), engine::Vector3{0, 0, 1}).Time(0.5f).Start();
    for (const auto& element : allElements) {
        if (!element) break;  // the list ends at its first missing entry
        // The delay adds up, so elements pop in one after another: counting from 0, the first
        // waits 0.15 s, the second 0.30 s, the third 0.45 s.
        _dealy += 0.15f;
        Tween::ScaleFrom(element.get(), engine::Vector3{0, 0, 0}).Time(1).Delay(_dealy).Start();
    }
}

void MenuPage::titleEffect() {
    // Reduced motion: the sky stands still.
    if (sky && !frontend::Accessibility::ReducedMotion())
        Tween::RotateLocalTo(sky.get(), Axes{.z = 7.f})
            .Time(4)
            .Ease(EaseType::Linear)
            .Loop(engine::LoopKind::PingPong)
            .Start();
    if (title1) Tween::FadeFrom(title1.get(), 0.f).Time(2).Delay(1).Ease(EaseType::InCubic).Start();
}

void MenuPage::show(bool boo) {
    const float alpha = boo ? 1.f : 0.f;
    const engine::Vector3 scale = boo ? engine::Vector3{0.5f, 0.5f, 1} : engine::Vector3{0, 0, 1};
    for (const auto& b : {audioBtn, MgBtn}) {
        if (!b) continue;
        Tween::FadeTo(b.get(), alpha).Time(0.5f).Start();
        Tween::ScaleTo(b.get(), scale).Time(boo ? 1.f : 0.5f).Start();
    }
    if (SettingsPop) {
        engine::Transform& t = SettingsPop->transform();
        const engine::Vector3 p = t.position();
        if (boo) {
            // Activated and brought to its on-screen height before the fade in, keeping its x and
            // z.
            SettingsPop->SetActive(true);
            t.setPosition({p.x, -0.34f, p.z});
            Tween::FadeTo(SettingsPop.get(), alpha).Time(0.5f).Start();
        } else {
            // A faded panel left in place would still catch taps (and the focus ring) with its
            // invisible buttons: once it has faded out it goes back out of the way.
            engine::Ref<engine::GameObject> pop = SettingsPop;
            Tween::FadeTo(SettingsPop.get(), alpha)
                .Time(0.5f)
                .OnComplete([pop, p] {
                    // Runs when the fade ends, after the caller has updated showSettings: if the
                    // panel was reopened meanwhile, going on would hide an open panel. `pop` is a
                    // captured Ref, so it is tested in case the panel has gone.
                    if (!pop || showSettings) return;
                    pop->transform().setPosition({p.x, kSettingsAway, p.z});
                    pop->SetActive(false);
                })
                .Start();
        }
    }
    if (settingsPatch) {
        Tween::FadeTo(settingsPatch.get(), alpha).Time(1).Ease(EaseType::InCubic).Start();
        settingsPatch->SetActive(boo);
    }
}

void MenuPage::Update() {
    // The page rolls only while Myangle is within 0.2 of zero, by at most 1 degree either way (0.1
    // gives 0.5); outside that range this line leaves the rotation as it was.
    if (Myangle >= -0.2f && Myangle <= 0.2f)
        transform().setEulerAngles({-26.742f, 180.f, 5.f * Myangle});
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    // Cleared so that nothing from an earlier press is left in it.
    hit = {};
    if (!engine::Physics::Raycast(ray, hit) || !hit.gameObject) return;
    OnButtonHit(hit.gameObject->name);
}

// The tests compare exact, case-sensitive object names, so renaming a button in the scene
// disconnects it here. A name that matches none is just logged.
void MenuPage::OnButtonHit(std::string_view name) {
    if (name == "Settings") {
        playClick();
        // show gets the new state before the flag flips; its fade callback reads the flag later,
        // when the two agree.
        show(!showSettings);
        showSettings = !showSettings;
    }
    if (name == "ach") engine::Debug::Log("achiement show request");
    if (name == "ledd") {
        engine::Debug::Log("leaderboard request");
        engine::SceneManager::LoadScene("Leaderboard");
    }
    engine::Debug::Log("hit on ", name);
    if (name == "sttingClose") {
        playClick();
        show(false);
        showSettings = false;
    }
    if (name == "MG") platform::Application::OpenURL(frontend::MoreGamesLink());
    // The settings panel's way back to the advert consent and to the follow strip.
    if (name == "Adverts" && UmpManagerz::instance) UmpManagerz::instance->Open();
    if (name == "Follow" && AdManager::instance) AdManager::instance->ShowSocialBtns();
    if (name == "PlayButton") {
        engine::Debug::Log("sel----");
        playClick();
        isSinglePlayer = true;
        frontend::TurnMissionsOff();
        // The ring fills in 0.5 s and the page change is due at 1 s, so it stands full for the
        // other half second.
        Tween::Value(&gameObject(), 0.f, 1.f)
            .Time(0.5f)
            .Ease(EaseType::Linear)
            .OnUpdate("RotateAmount", this)
            .Start();
        Invoke("_gotoCharSel", 1);
    }
    if (name == "privacy") platform::Application::OpenURL(frontend::PrivacyLink());
    if (name == "Missions" && engine::Engine::current().scenes().Has("LevelSelection")) {
        // Beyond the menu's own buttons: the way to the missions' level selection page.
        playClick();
        // Set before the load, since the loading scene reads levelName to learn where to go.
        Loading::levelName = "LevelSelection";
        if (PopupManager::mee) PopupManager::mee->showLoadingAnim();
        engine::SceneManager::LoadScene("LoadingScene");
    }
}

// Reached by name from the Invoke in the PlayButton branch, so renaming it means changing that
// string too.
void MenuPage::_gotoCharSel() {
    engine::Debug::Log("sel");
    frontend::GoToCharacterSelection();
}
