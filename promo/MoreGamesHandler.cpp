#include "promo/MoreGamesHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/ui/RawImage.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "promo/AdManager.h"

void MoreGamesHandler::Awake() {
    engine::ClaimSingleton(instance, this);
    IsCreatedMGList = false;
    gameObject().SetActive(false);
}

// Listening only while shown, from the first frame after the opening on: the load that built the
// page which opened the strip is told to the listeners after the page's own start, so it must not
// count; the next load (the page left) closes the strip.
void MoreGamesHandler::Update() {
    if (sceneListener_) return;
    engine::Ref<MoreGamesHandler> self;
    self = this;
    sceneListener_ =
        engine::Engine::current().scenes().AddLoadedListener([self](const engine::SceneInfo&) {
            if (self) self->Close();
        });
}

void MoreGamesHandler::OnDisable() {
    if (sceneListener_ && engine::Engine::currentOrNull())
        engine::Engine::current().scenes().RemoveLoadedListener(sceneListener_);
    sceneListener_ = 0;
}

void MoreGamesHandler::OnDestroy() {
    engine::ReleaseSingleton(instance, this);
}

void MoreGamesHandler::CreateMGList(int count) {
    IsCreatedMGList = true;
    MgListCount = count;
    AdManager* ads = AdManager::instance.get();
    if (!ads) return;
    for (std::size_t i = 0; i < ads->MgImgList.size() && i < MGList.size(); ++i) {
        if (!MGList[i]) continue;
        // The picture sits on the entry or inside it (a framed entry); entries start hidden.
        if (auto* raw = MGList[i]->GetComponentInChildren<engine::RawImage>(true))
            raw->texture = ads->MgImgList[i];
    }
}

void MoreGamesHandler::Open() {
    AdManager* ads = AdManager::instance.get();
    if (!ads || ads->MgImgList.empty()) return;
    // The pictures may have arrived after the list was made: the entries get the current ones.
    CreateMGList(IsCreatedMGList ? MgListCount : static_cast<int>(ads->MgLinkToList.size()));
    gameObject().SetActive(true);
    for (auto& entry : MGList)
        if (entry) entry->SetActive(false);
    SetMGList();
}

void MoreGamesHandler::SetMGList() {
    if (MGList.empty()) return;
    int next = platform::PlayerPrefs::GetInt("LastShownMGIndex", -1) + 1;
    // The count comes from a downloaded document; an entry the scene lacks is never addressed.
    const int count = std::min<int>(MgListCount, static_cast<int>(MGList.size()));
    if (next >= count || next < 0) next = 0;
    if (MGList[static_cast<std::size_t>(next)])
        MGList[static_cast<std::size_t>(next)]->SetActive(true);
    platform::PlayerPrefs::SetInt("LastShownMGIndex", next);
}

void MoreGamesHandler::MGBtnClick(int index) {
    AdManager* ads = AdManager::instance.get();
    if (ads && index >= 0 && static_cast<std::size_t>(index) < ads->MgLinkToList.size())
        platform::Application::OpenURL(ads->MgLinkToList[static_cast<std::size_t>(index)]);
}

void MoreGamesHandler::Close() {
    gameObject().SetActive(false);
}
