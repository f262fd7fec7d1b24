/*
 * Shows one follow button at a time, going round four services and skipping those already
 * followed. The rotation position lives in PlayerPrefs and is moved on when a button is shown, not
 * when it is pressed, so each opening and each press brings up the next candidate. Open() fills in
 * the coin labels and GetBtnDisplay() does the choosing; the click handlers report to the
 * controller and then choose again.
 */
#include "promo/SocialBtnsController.h"

#include <string>

#include "engine/core/Singleton.h"
#include "platform/PlayerPrefs.h"
#include "promo/AdManager.h"
#include "promo/PopupMotion.h"

namespace {

using platform::PlayerPrefs;

// Rotation positions 0..3 and the flag each one checks.
constexpr const char* kUsedKeys[4] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed",
                                      "InstagramUsed"};
// The spelling is part of the saved data: another key would start existing players' rotation again
// at 0.
constexpr const char* kRotationKey = "ScocialBtnType";

// A flag never stored reads as "false", and any other stored text counts as followed.
bool Followed(int position) {
    return PlayerPrefs::GetString(kUsedKeys[position], "false") != "false";
}

}  // namespace

void SocialBtnsController::Awake() {
    engine::ClaimSingleton(instance, this);
    gameObject().SetActive(false);  // the strip starts hidden: Open() shows it
}

void SocialBtnsController::OnDestroy() {
    engine::ReleaseSingleton(instance, this);
}

// The order must match kUsedKeys, since one position indexes both.
std::array<engine::GameObject*, 4> SocialBtnsController::buttons() const {
    return {FacebookBtn.get(), YoutubeBtn.get(), TwitterBtn.get(), InstagramBtn.get()};
}

void SocialBtnsController::hideAll() {
    for (engine::GameObject* b : buttons()) promo::SetShown(b, false);
}

void SocialBtnsController::Open() {
    gameObject().SetActive(true);
    promo::SetText(FBCoinsTxt.get(), std::to_string(FBRewardCoins));
    promo::SetText(YoutubeCoinsTxt.get(), std::to_string(YoutubeRewardCoins));
    promo::SetText(TwitterCoinsTxt.get(), std::to_string(TwitterRewardCoins));
    promo::SetText(InstagramCoinsTxt.get(), std::to_string(InstagramRewardCoins));
    BtnType = PlayerPrefs::GetInt(kRotationKey, 0);
    hideAll();
    GetBtnDisplay();
}

// Each pass rereads the stored position and either shows a button or stores another position to
// try. With 3 stored, Instagram followed and Facebook not, the first pass stores 0, and the second
// shows Facebook and stores 1.
void SocialBtnsController::GetBtnDisplay() {
    // At most five passes: one may wrap the stored position, then each position is tried once.
    for (int pass = 0; pass < 6; ++pass) {
        hideAll();
        IsFoundPossibility = false;
        // With all four followed the strip stays without a button, and the stored position is left
        // as it was.
        if (Followed(0) && Followed(1) && Followed(2) && Followed(3)) return;
        BtnType = PlayerPrefs::GetInt(kRotationKey, 0);
        // Also keeps an out-of-range stored value from indexing the four-element arrays below.
        if (BtnType > 3 || BtnType < 0) {
            PlayerPrefs::SetInt(kRotationKey, 0);
            continue;
        }
        if (!Followed(BtnType)) {
            promo::SetShown(buttons()[static_cast<std::size_t>(BtnType)], true);
            IsFoundPossibility = true;
            PlayerPrefs::SetInt(kRotationKey, BtnType + 1);  // may be 4: wrapped on the next pass
            return;
        }
        PlayerPrefs::SetInt(kRotationKey, BtnType + 1 > 3 ? 0 : BtnType + 1);
    }
}

void SocialBtnsController::Close() {
    gameObject().SetActive(false);
}

// The choice comes after the controller call so that it sees any flag that call has changed.
// Without a controller the strip still moves on.
void SocialBtnsController::FacebookBtnClick() {
    if (AdManager::instance) AdManager::instance->FBLike(FBRewardCoins);
    GetBtnDisplay();
}

void SocialBtnsController::YoutubeBtnClick() {
    if (AdManager::instance) AdManager::instance->YoutubeSubscribe(YoutubeRewardCoins);
    GetBtnDisplay();
}

void SocialBtnsController::TwitterBtnClick() {
    if (AdManager::instance) AdManager::instance->TwitterFollow(TwitterRewardCoins);
    GetBtnDisplay();
}

void SocialBtnsController::InstagramBtnClick() {
    if (AdManager::instance) AdManager::instance->InstagramFollow(InstagramRewardCoins);
    GetBtnDisplay();
}
