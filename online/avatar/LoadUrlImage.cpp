/*
 * Fills the page's image slots with the player's avatar, which is kept as encoded text in the save
 * and in the database record. Start picks the source from the saved flags and the current
 * reachability. The stored picture is set at once, while the record's picture arrives later
 * through a callback and then replaces it in both slots.
 */
#include "online/avatar/LoadUrlImage.h"

#include "engine/ui/RawImage.h"
#include "online/DatabaseHandler.h"
#include "online/OnlineSession.h"
#include "online/avatar/UploadAvatar.h"
#include "platform/Application.h"
#include "platform/Picture.h"
#include "progress/SaveData.h"
#include "progress/SaveLoadManager.h"

namespace {

void ShowStored(const engine::Ref<engine::RawImage>& slot) {
    // Despite its name, avatarPicPath holds the picture itself as text, so it is decoded here and
    // not opened as a file.
    if (!slot || SaveData::Instance().avatarPicPath.empty()) return;
    if (auto t = platform::DecodePictureText(SaveData::Instance().avatarPicPath)) slot->texture = t;
}

}  // namespace

void LoadUrlImage::Start() {
    SaveLoadManager::LoadGame();
    const SaveData& profile = SaveData::Instance();
    // After an upload the stored picture is shown even to a player who is online, and it stays
    // until the record answers.
    if (profile.firstTimeUpload) ShowStored(mainAvatar);
    const bool online = platform::Application::internetReachability() !=
                        platform::NetworkReachability::NotReachable;
    if (profile.logedin && !online) ShowStored(mainAvatar);
    if (profile.logedin && online && !profile.dpUrl.empty()) newLoadImageFromURl();
}

void LoadUrlImage::newLoadImageFromURl() {
    auto* auth = online::OnlineSession::Auth();
    if (!auth || !auth->CurrentUser()) return;
    // The page may be gone when the record arrives, so the callback tests its Ref before it
    // touches a member.
    DatabaseHandler::GetUser(auth->CurrentUser()->UserId,
                             [self = engine::Ref<LoadUrlImage>(this)](const User& record) {
                                 if (!self) return;
                                 self->featureImageUrl = record.dpUrl;
                                 // A missing or bad picture leaves the shown one as it was.
                                 auto t = platform::DecodePictureText(record.dpUrl);
                                 if (!t) return;
                                 if (self->profileAvatar) self->profileAvatar->texture = t;
                                 if (self->mainAvatar) self->mainAvatar->texture = t;
                             });
}

void LoadUrlImage::Update() {
    if (UploadAvatar::instance && UploadAvatar::instance->isDownloaded)
        UploadAvatar::instance->isDownloaded = false;
}

void LoadUrlImage::FBShare(const std::string& fburl) {
    platform::Application::OpenURL(fburl);
}
