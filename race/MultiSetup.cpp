/*
 * Turns a pointer press into a change of scene. Update looks up the 3D object under the pointer,
 * onButtonHit matches its name, and a delayed Invoke leads on to the loading scene or, through the
 * race manager, to character selection. The mode flags are written at the press, before the delay
 * runs, so they are already set when the next page loads. The race manager and popup manager are
 * tested before each use, and a step that needs an absent one is skipped.
 */
#include "race/MultiSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "frontend/Loading.h"
#include "frontend/MenuPage.h"
#include "frontend/PopupManager.h"
#include "missions/missionsScript.h"
#include "race/PelkMultiManager.h"

void MultiSetup::Start() {
    myWorkIs = "invitations";
    if (PelkMultiManager::mee) PelkMultiManager::mee->allPagesStart();
    if (PopupManager::mee) PopupManager::mee->hideAllPopups();
}

void MultiSetup::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    if (auto name = pickAt(engine::Input::mousePosition())) onButtonHit(*name);
}

void MultiSetup::onButtonHit(std::string_view name) {
    if (name == "back") {
        // While the loading board covers the page a scene change is already under way.
        if (PopupManager::mee && PopupManager::mee->blurBoardShown()) return;
        Loading::levelName = "Menu";
        // Invoke finds the method by this string, so it must match its entry in LR_METHODS letter
        // for letter.
        Invoke("LoadLevelwithDealy", 0.5f);
    } else if (name == "singlePlayer") {
        MenuPage::isSinglePlayer = true;
        missionsScript::missionsEnabled = false;
        Invoke("_gotoCharSel", 0.5f);
    } else if (name == "race") {
        // A race against the computer runners: race mode, then the character selection, whose
        // play button loads the race scene "Game".
        MenuPage::isSinglePlayer = false;
        missionsScript::missionsEnabled = false;
        Invoke("_gotoCharSel", 0.5f);
    }
}

void MultiSetup::LoadLevelwithDealy() {
    engine::SceneManager::LoadScene("LoadingScene");
}

void MultiSetup::_gotoCharSel() {
    if (PelkMultiManager::mee) PelkMultiManager::mee->gotoCharSel();
}

// Being static, it has no object to Invoke on, so it switches at once and covers the page first.
void MultiSetup::runwithFrndsFun() {
    MenuPage::isSinglePlayer = false;
    if (PopupManager::mee) PopupManager::mee->showLoadAnimBlur();
    if (PelkMultiManager::mee) PelkMultiManager::mee->gotoCharSel();
}

std::optional<std::string> MultiSetup::pickAt(const engine::Vector3& screenPoint) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    ray = camera->ScreenPointToRay(screenPoint);
    // Cleared so that a miss does not leave the pointers of an earlier press, which are good only
    // for their own frame.
    hit = {};
    if (!engine::Physics::Raycast(ray, hit) || !hit.gameObject) return std::nullopt;
    return hit.gameObject->name;
}
