/*
 * Shows and hides the spinner and its board, both on this manager's own references and, through
 * mee, on the shared instance. needAnim gates the spin separately from visibility: showLoadingAnim
 * sets it and endLoadingAnim clears it.
 */
#include "frontend/PopupManager.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

void PopupManager::setShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
    // An unset reference is skipped, so the spinner or the board may be left out.
    if (obj) obj->SetActive(shown);
}

void PopupManager::showLoadingAnim() {
    engine::Debug::Log("load");
    setShown(loadingscreen, true);
    needAnim = true;
    setShown(blurBoard, true);
}

void PopupManager::showLoadAnimBlur() {
    engine::Debug::Log("loadd...");
    setShown(loadingscreen, true);
    setShown(blurBoard, true);
    // This method does not set its own needAnim; the spin starts through this call.
    if (mee) mee->showLoadingAnim();
}

void PopupManager::endLoadingAnim() {
    engine::Debug::Log("end loadd...");
    needAnim = false;
    setShown(loadingscreen, false);
    setShown(blurBoard, false);
}

void PopupManager::hideAllPopups() {
    engine::Debug::Log("hide loadd...");
    setShown(loadingscreen, false);
    setShown(blurBoard, false);
    if (mee) mee->endLoadingAnim();
}

bool PopupManager::blurBoardShown() const {
    return blurBoard && blurBoard->activeSelf();
}

void PopupManager::Start() {
    engine::ClaimSingleton(mee, this);
    // The overlay must outlive the scene load it covers (keeping an object keeps its root).
    for (engine::GameObject* obj :
         {&gameObject(), loadingscreen.get(), timerPop.get(), blurBoard.get()})
        if (obj) engine::DontDestroyOnLoad(obj);
    // Comes after the claim because it also ends the animation through mee.
    hideAllPopups();
}

void PopupManager::OnGUI() {
    // The step is per pass, not per second, so the speed follows how often OnGUI runs.
    if (needAnim && loadingscreen) loadingscreen->transform().Rotate({0, 0, 3});
}

void PopupManager::OnDestroy() {
    engine::ReleaseSingleton(mee, this);
}
