/*
 * Turns a chosen file into the player's avatar. The file chooser and the typed path field both end
 * in OnPicked, which loads, scales, shows, saves and posts the picture in that order. Awake
 * prepares both ways in, and Update polls the chooser every frame. After encoding, the same text
 * goes into the save and the record, and RetriveTexture turns the saved text back into a texture.
 */
#include "online/avatar/UploadAvatar.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "online/DatabaseHandler.h"
#include "online/OnlineSession.h"
#include "platform/FileIO.h"
#include "platform/Picture.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "progress/SaveData.h"
#include "progress/SaveLoadManager.h"

namespace {

// A local photo may be larger than a downloaded picture: it is scaled down before it goes anywhere.
constexpr std::size_t kMaxFileBytes = 64u * 1024 * 1024;

void Show(const engine::Ref<engine::RawImage>& slot, const std::shared_ptr<engine::Texture>& t) {
    if (slot) slot->texture = t;
}

// Returns null for a file that cannot be read, exceeds kMaxFileBytes, has no readable PNG size or
// is larger than the engine's texture limit on either side.
std::shared_ptr<engine::Texture> LoadPicture(const std::string& path) {
    auto bytes = platform::ReadWholeFile(path);
    if (!bytes || bytes->size() > kMaxFileBytes) return nullptr;
    const std::span data(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    // The dimensions are checked before decoding, because a small compressed file can unpack into
    // a very large image.
    const auto size = platform::PngSize(data);
    if (!size || size->width > engine::Texture::kMaxSize ||
        size->height > engine::Texture::kMaxSize)
        return nullptr;
    return engine::Texture::FromEncoded(data);
}

}  // namespace

void UploadAvatar::Awake() {
    engine::ClaimSingletonIfFree(instance, this);
    // A picker that was set before Awake is kept.
    if (!picker) picker = platform::MakeDesktopGalleryPicker();
    if (pathField) {
        pathField->gameObject().SetActive(false);
        // A typed path is limited to kMaxSide, while a path from the chooser uses the limit passed
        // to SaveTexture. An empty entry is ignored.
        pathField->onEndEdit.AddListener([self = engine::Ref<UploadAvatar>(this)](const auto& p) {
            if (self && !p.empty()) self->OnPicked(p, kMaxSide);
        });
    }
}

void UploadAvatar::OnDestroy() {
    engine::ReleaseSingleton(instance, this);
}

void UploadAvatar::Update() {
    if (picker) picker->Poll();
}

void UploadAvatar::SavePic() {
    SaveTexture(kMaxSide);
}

void UploadAvatar::SaveTexture(int maxSize) {
    if (!picker || !picker->available()) {
        // The field stays visible until OnPicked hides it again.
        if (pathField) pathField->gameObject().SetActive(true);
        return;
    }
    picker->Pick(
        "Select a PNG image", "image/png",
        [self = engine::Ref<UploadAvatar>(this), maxSize](std::optional<std::string> path) {
            if (self && path) self->OnPicked(*path, maxSize);
        });
    RetriveTexture();
}

void UploadAvatar::OnPicked(const std::string& path, int maxSize) {
    if (pathField) pathField->gameObject().SetActive(false);
    auto loaded = LoadPicture(path);
    // A failed load and a failed scaling both end as null, so one test below covers them before
    // any slot or saved value changes.
    auto picture = loaded ? platform::ScaleToFit(*loaded, maxSize) : nullptr;
    if (!picture) {
        engine::Debug::Log("Couldn't load texture from ", path);
        return;
    }
    Show(profileAvatar, picture);
    Show(mainAvatar, picture);
    Show(mypic, picture);
    const std::string text = platform::EncodePictureText(*duplicateTexture(*picture));
    // Without encoded text the picture stays on screen, but neither the save nor the record is
    // touched.
    if (text.empty()) return;
    SaveData& profile = SaveData::Instance();
    profile.avatarPicPath = text;
    profile.texWidth = picture->width();
    profile.texHeight = picture->height();
    // LoadUrlImage::Start and leaderbordScript::LoadMyAvatar test this flag before they show the
    // stored picture.
    profile.firstTimeUpload = true;
    profile.dpUrl = text;
    SaveLoadManager::SaveGame();
    auto* auth = online::OnlineSession::Auth();
    if (profile.logedin && auth && auth->CurrentUser()) {
        // The record's score is the best distance, as every other writer of the record puts there.
        const int best = platform::PlayerPrefs::GetInt(GameEnums::Distance);
        DatabaseHandler::PostUser(User(profile.username, profile.email, best, text),
                                  auth->CurrentUser()->UserId, nullptr);
    }
}

std::shared_ptr<engine::Texture> UploadAvatar::RetriveTexture() {
    SaveLoadManager::LoadGame();
    return platform::DecodePictureText(SaveData::Instance().avatarPicPath);
}

std::shared_ptr<engine::Texture> UploadAvatar::duplicateTexture(const engine::Texture& texture) {
    return engine::Texture::FromPixels(texture.width(), texture.height(), texture.pixels());
}
