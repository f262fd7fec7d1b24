/*
 * Turns a press on the level selection page into an action. Update() casts the ray and Pressed()
 * matches the hit object's name, acting at once for "replay" and through a delayed Invoke() by
 * method name for the others. The actions also hide the horizontal strip, and those that load a
 * scene here first start the loading animation if a popup manager exists.
 */
#include "missions/levelSelectionUI.h"

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "frontend/Loading.h"
#include "frontend/PageLinks.h"
#include "frontend/PopupManager.h"
#include "missions/SliderControlHorizontal.h"
#include "missions/missionsScript.h"

namespace {
void ShowLoading() {
    if (PopupManager::mee) PopupManager::mee->showLoadingAnim();
}
void LoadThroughLoading(const char* scene) {
    Loading::levelName = scene;
    engine::SceneManager::LoadScene("LoadingScene");
}
}  // namespace

void levelSelectionUI::OnDestroy() {
    // Another instance may have taken `mee` since, so only the current holder clears it.
    if (mee.get() == this) mee.reset();
}

void levelSelectionUI::Update() {
    if (IsFBPopupOpened || !engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* cam = _camera ? _camera.get() : engine::Camera::main();
    if (!cam) return;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit))
        Pressed(hit.collider->gameObject().name);
}

void levelSelectionUI::Pressed(const std::string& name) {
    if (IsFBPopupOpened) return;
    if (name == "replay") {
        SliderControlHorizontal::HideLive();
        frontend::GoToGameMode();
    }
    if (name == "charSelection") Invoke("gotoCharSelection", 0.3f);
    if (name == "home") Invoke("gotoHome", 0.3f);
    if (name == "closeMission") Invoke("closePop", 0.2f);
    if (name == "playMissionBtn") Invoke("gotoGamesingle", 0.3f);
}

void levelSelectionUI::gotoCharSelection() {
    SliderControlHorizontal::HideLive();
    ShowLoading();
    LoadThroughLoading("characterSelection");
}

void levelSelectionUI::gotoHome() {
    SliderControlHorizontal::HideLive();
    ShowLoading();
    LoadThroughLoading("Menu");
}

void levelSelectionUI::gotoGamesingle() {
    // Checked again, because the popup may have opened during the 0.3 s between press and call.
    if (IsFBPopupOpened) return;
    SliderControlHorizontal::HideLive();
    ShowLoading();
    engine::SceneManager::LoadSceneAsync("Game_Single_New");
}

void levelSelectionUI::closePop() {
    if (IsFBPopupOpened) return;
    // Passing true shrinks the popup to zero scale; its object is not deactivated.
    if (missionsScript* controller = missionsScript::mee.get()) controller->closeMissionPop(true);
    SliderControlHorizontal::HideLive();
}
