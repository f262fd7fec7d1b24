#include "scenes/frontend/FirstScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/interaction/FocusTrap.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Letterbox.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "frontend/PopupManager.h"
#include "frontend/WelcomePageHandler.h"
#include "platform/Application.h"
#include "promo/AdManager.h"
#include "promo/XMLLoadHandler.h"
#include "scenes/SceneIndex.h"
#include "scenes/frontend/MoreGamesStrip.h"
#include "scenes/frontend/PromoPopups.h"
#include "scenes/frontend/Widgets.h"
#include "scenes/online/AccountPage.h"
#include "scenes/online/DailyRewardPopup.h"
#include "scenes/race/GameModeScene.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using frontend::UiPanel;
using frontend::UiText;

const Color kNight{0.04f, 0.06f, 0.12f, 1.f};

// The controller's own overlay: a plain board with a word, shown while the menu is on its way.
GameObject* StartLoading(GameObject* manager) {
    GameObject* canvas = frontend::PageCanvas("StartLoading", 900);
    canvas->transform().SetParent(&manager->transform(), false);
    UiPanel(canvas, "StartLoadingBoard", {.size = {4000, 4000}}, kNight);
    UiText(canvas, "StartLoadingText", "Loading...", {.pos = {0, 0}, .size = {600, 80}}, 40);
    canvas->SetActive(false);
    return canvas;
}

// The splash video over everything: a black board that also takes the presses, and the picture
// letterboxed on it. The player hides the whole canvas when the video ends or is skipped.
GameObject* Splash(GameObject* manager) {
    GameObject* canvas = frontend::PageCanvas("SplashVideo", 1000);
    canvas->transform().SetParent(&manager->transform(), false);
    engine::Image* board = UiPanel(canvas, "SplashBoard", {}, Color::Black());
    board->gameObject().GetComponent<engine::RectTransform>()->Stretch();
    board->raycastTarget = true;  // the press that skips the video reaches nothing under it
    auto* player = canvas->AddComponent<engine::VideoPlayer>();
    player->url =
        platform::Application::settings().GetString("media.splashVideo", kSplashVideoFile);
    GameObject* picture = GameObject::Create("SplashPicture");
    picture->transform().SetParent(&canvas->transform(), false);
    picture->AddComponent<engine::RectTransform>()->Stretch();
    picture->AddComponent<engine::RawImage>(player->texture());
    picture->AddComponent<engine::Letterbox>();
    return canvas;
}

GameObject* WelcomePage(GameObject* canvas) {
    GameObject* page = GameObject::Create("WelcomePage");
    page->transform().SetParent(&canvas->transform(), false);
    page->AddComponent<engine::RectTransform>()->Stretch();
    page->AddComponent<engine::FocusTrap>();  // keys and the pad stay on the page
    // A shade over the page behind, which also takes its presses.
    UiPanel(page, "WelcomeShade", {.size = {4000, 4000}}, Color{0.f, 0.f, 0.f, 0.55f})
        ->raycastTarget = true;
    engine::Image* panel =
        UiPanel(page, "WelcomePopUp", {.size = {720, 420}}, Color{0.16f, 0.22f, 0.40f, 0.97f});
    UiText(&panel->gameObject(), "WelcomeDesc", "Welcome to Lane Rush!",
           {.pos = {0, 60}, .size = {680, 120}}, 44, frontend::kGold);
    engine::Button* claim =
        frontend::UiButton(&panel->gameObject(), "ClaimBtn", "Claim",
                           {.pos = {0, -100}, .size = {260, 80}}, frontend::kGreen, 0);
    auto* handler = page->AddComponent<WelcomePageHandler>();
    handler->PopUp = &panel->gameObject();
    handler->ClaimBtn = &claim->gameObject();
    return page;
}

// PopupManager's overlay: a board that blocks the page and a spinning ring over it.
void LoadingOverlay(GameObject* canvas, PopupManager& popups) {
    engine::Image* board =
        UiPanel(canvas, "blurBoard", {.size = {4000, 4000}}, Color{0.02f, 0.03f, 0.07f, 0.78f});
    board->raycastTarget = true;  // it blocks the page under it
    engine::Image* ring =
        frontend::UiRing(canvas, "loadingscreen", {.size = {140, 140}}, frontend::kGold);
    ring->fillAmount = 0.75f;
    GameObject* timer = GameObject::Create("timerPop");
    timer->transform().SetParent(&canvas->transform(), false);
    timer->SetActive(false);
    popups.blurBoard = &board->gameObject();
    popups.loadingscreen = &ring->gameObject();
    popups.timerPop = timer;
}

}  // namespace

void BuildFirstScene() {
    frontend::CameraAndLight({0, 0, -10}, kNight);

    frontend::EnsureEventManager();
    GameObject* managerObj = GameObject::Create("AdManager");
    auto* manager = managerObj->AddComponent<AdManager>();
    // The promotion documents are fetched from the controller's object as it starts.
    managerObj->AddComponent<XMLLoadHandler>();
    manager->Loading = StartLoading(managerObj);
    manager->splash = Splash(managerObj);
    engine::DontDestroyOnLoad(managerObj);

    GameObject* canvas = frontend::PageCanvas("PromoCanvas", 800);
    manager->Canvasobj = canvas;
    WelcomePage(canvas);
    online::BuildDailyRewardPopup(canvas);
    BuildPromoPopups(canvas);
    engine::DontDestroyOnLoad(canvas);
    BuildFollowStrip();
    BuildMoreGamesStrip();
    // The loading overlay has a canvas of its own: it is no popup of the controller's registry.
    GameObject* overlay = frontend::PageCanvas("PopupOverlay", 850);
    GameObject* popupsObj = GameObject::Create("PopupManager");
    auto* popups = popupsObj->AddComponent<PopupManager>();
    LoadingOverlay(overlay, *popups);
    engine::DontDestroyOnLoad(overlay);
    engine::DontDestroyOnLoad(popupsObj);

    EnsureRaceManager();
    // The account controller lives from the first scene on; a second visit's copy removes itself.
    online::BuildAccountController();
}

void RegisterFirstScene(engine::SceneManager& scenes) {
    scenes.Register(kFirstSceneName, kFirstScene, BuildFirstScene);
}

}  // namespace scenes
