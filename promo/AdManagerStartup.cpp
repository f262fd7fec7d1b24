// AdManager's creation and start-up: the splash, the launch count and the hand-over to the menu.
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/core/Window.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "promo/AdManager.h"
#include "promo/PopupLinks.h"
#include "promo/PromoDocument.h"
#include "promo/UmpManagerz.h"

namespace {

constexpr int kMenuBuildIndex = 1;

void SetShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

}  // namespace

const char* AdManager::MenuAdDocument(GameCategory category) {
    switch (category) {
        case GameCategory::Driving:
            return "Driving.xml";
        case GameCategory::Simulation:
            return "Simulation.xml";
        case GameCategory::Action:
            return "Action.xml";
        case GameCategory::Racing:
            return "Racing.xml";
        case GameCategory::Casual:
            return "Casual.xml";
        case GameCategory::Tapping:
            return "Tapping.xml";
        case GameCategory::Match3:
            return "Match3.xml";
        case GameCategory::Other:
            break;
    }
    return "Innovative.xml";
}

void AdManager::SetDefaultValues() {
    CurrentMenuAdIndex = -1;
    IsMoreGamesOn = 0;
    Sessionpopupopened = false;
    LastAdShownTime = -static_cast<float>(AdDelay);
}

void AdManager::Awake() {
    engine::ClaimSingleton(instance, this);
    promo::ApplySettings(*this, platform::Application::settings());
    SetDefaultValues();
    // No promotion host set: no document is fetched and nothing is sent anywhere.
    AllCommonUrl = promotionFolder.empty() ? "" : promotionFolder + "allcomman.xml";
    MenuAdUrl = promotionFolder.empty() ? "" : promotionFolder + MenuAdDocument(Game_Category);
    // The splash object plays itself when it is shown; it hides itself when it ends or is skipped.
    SetShown(splash, true);
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
}

void AdManager::Start() {
    SetShown(Loading, true);
    LoadFirstScene();
    SessionCount = platform::PlayerPrefs::GetInt("SessionCount", 0) + 1;
    platform::PlayerPrefs::SetInt("SessionCount", SessionCount);
    gameObject().name = "AdManager";
    SetInitialAdIndex(true);
    Allpopups.clear();
    if (Canvasobj) {
        // The last three children of the canvas are the toast, the advert overlay and the consent
        // dialog, which stay out of the registry.
        const int popups = Canvasobj->transform().childCount() - 3;
        for (int i = 0; i < popups; ++i)
            Allpopups.emplace_back(&Canvasobj->transform().GetChild(i)->gameObject());
    }
}

void AdManager::OnEnable() {
    engine::Ref<AdManager> self;
    self = this;
    sceneListener_ = engine::Engine::current().scenes().AddLoadedListener(
        [self](const engine::SceneInfo& scene) {
            if (self) self->OnSceneLoaded(scene);
        });
}

void AdManager::OnDisable() {
    if (sceneListener_ && engine::Engine::currentOrNull())
        engine::Engine::current().scenes().RemoveLoadedListener(sceneListener_);
    sceneListener_ = 0;
}

void AdManager::OnDestroy() {
    engine::ReleaseSingleton(instance, this);
}

bool AdManager::consentAnswered() {
    UmpManagerz* consent = UmpManagerz::instance.get();
    if (!consent) return true;
    engine::Ref<AdManager> self;
    self = this;
    return consent->AskOrDefault([self] {
        if (self) self->LoadFirstScene();
    });
}

void AdManager::LoadFirstScene() {
    SetShown(Loading, false);
    // The advert consent comes first on a first launch; its answer continues from here.
    if (!consentAnswered()) return;
    if (!platform::PlayerPrefs::HasKey("IsGotWelcomeGift")) {
        if (!promo::OpenWelcomePage())
            engine::Debug::LogWarning("No welcome page: the menu waits for the welcome gift key");
        return;
    }
    if (IsMenuLoaded) return;
    SetShown(Loading, true);
    StartCoroutine(OpenMenuScene(0, false));
}

engine::Coroutine AdManager::OpenMenuScene(float waitTime, bool /*IsFromXml*/) {
    co_await engine::WaitForSeconds(waitTime);  // 0 still waits one frame
    if (IsMenuLoaded) co_return;
    // A hand-over asked for while the first scene was still being built (the welcome page
    // accepts itself as it wakes) reaches the consent only now.
    if (!consentAnswered()) co_return;
    CancelInvoke("OpenMenuScene");
    engine::SceneManager::LoadScene(kMenuBuildIndex);
    IsMenuLoaded = true;
}

void AdManager::OnSceneLoaded(const engine::SceneInfo& scene) {
    if (scene.buildIndex == kMenuBuildIndex) SetShown(Loading, false);
}

bool AdManager::splashShowing() const {
    return splash && splash->activeInHierarchy();
}
