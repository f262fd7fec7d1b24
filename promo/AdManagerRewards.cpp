// AdManager's coin, social, link, menu-advert and toast operations.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "promo/AdManager.h"
#include "promo/IAPCallbacksHandler.h"
#include "promo/MoreGamesHandler.h"
#include "promo/SocialBtnsController.h"
#include "promo/WebViewController.h"

// Carries out the coin, social and link buttons and picks the next menu advert picture. The follow
// actions share followAction, which opens the link, stores the "used" key and starts
// AddCoinsWithDelay; that coroutine hands the coins to IAPCallbacksHandler after the wait. The
// panels and the web overlay are reached through their class-level instances, and a call whose
// instance is absent opens nothing. SetCurrentMenuAdIndex serves MenuAdvert, which shows the
// picture it chose.
engine::Coroutine AdManager::AddCoinsWithDelay(float waitTime, int coins,
                                               RewardDescType TypeofDesc) {
    co_await engine::WaitForSeconds(waitTime);
    IAPCallbacksHandler::AddCoins(coins, TypeofDesc, RewardType::Coins);
}

void AdManager::FacebookShare(int rewardCoins) {
    if (WebViewController::instance) WebViewController::instance->Share(ShareUrl);
    // No result comes back from the share, so the coins depend on rewardCoins alone; zero or less
    // makes this the same as ShareIT.
    if (rewardCoins > 0)
        StartCoroutine(AddCoinsWithDelay(2.f, rewardCoins, RewardDescType::Sharing));
}

void AdManager::ShareIT() {
    if (WebViewController::instance) WebViewController::instance->Share(ShareUrl);
}

void AdManager::followAction(const std::string& link, const char* usedKey, int rewardCoins) {
    if (!link.empty()) platform::Application::OpenURL(link);
    // Stored even when the link is empty and nothing was opened. The key is only written here, not
    // tested.
    platform::PlayerPrefs::SetString(usedKey, "true");
    if (rewardCoins > 0)
        StartCoroutine(AddCoinsWithDelay(2.f, rewardCoins, RewardDescType::Sharing));
}

void AdManager::YoutubeSubscribe(int rewardCoins) {
    followAction(YoutubeUrl, "YoutubeUsed", rewardCoins);
}

void AdManager::TwitterFollow(int rewardCoins) {
    followAction(TwitterUrl, "TwitterUsed", rewardCoins);
}

void AdManager::FBLike(int rewardCoins) {
    followAction(FacebookUrl, "FacebookUsed", rewardCoins);
}

void AdManager::InstagramFollow(int rewardCoins) {
    followAction(InstagramUrl, "InstagramUsed", rewardCoins);
}

void AdManager::ShowSocialBtns() {
    if (SocialBtnsController::instance) SocialBtnsController::instance->Open();
}

void AdManager::HideSocialBtns() {
    if (SocialBtnsController::instance) SocialBtnsController::instance->Close();
}

void AdManager::ShowLCMoreGames() {
    if (MoreGamesHandler::instance) MoreGamesHandler::instance->Open();
}

void AdManager::HideLCMoreGames() {
    if (MoreGamesHandler::instance) MoreGamesHandler::instance->Close();
}

void AdManager::ShowMoreGames() {
    if (!DeveloperPageUrl.empty()) platform::Application::OpenURL(DeveloperPageUrl);
}

void AdManager::Privacypolicybuttonfunction() {
    if (!Privacypolicyurl.empty()) platform::Application::OpenURL(Privacypolicyurl);
}

void AdManager::Termsofserviceuttonfunction() {
    if (!Termofserviceurl.empty()) platform::Application::OpenURL(Termofserviceurl);
}

void AdManager::GoToPush() {
    // The notification scene belongs to the phone build; without it the button does nothing.
    if (!engine::Engine::current().scenes().Has("PushController")) {
        engine::Debug::LogWarning("No notification scene in this build");
        return;
    }
    engine::SceneManager::LoadScene("PushController");
}

void AdManager::SetCurrentMenuAdIndex() {
    const int size = static_cast<int>(MenuAdTextures.size());
    bool any = false;
    for (const auto& t : MenuAdTextures) any = any || static_cast<bool>(t);
    // Leaves the index untouched when there is no picture, so an initial -1 stays and MenuAdvert
    // keeps refusing.
    if (!any) return;
    // At least one picture is set, so this ends within `size` steps.
    for (int step = 0; step < size; ++step) {
        // With three slots and pictures in 0 and 2, index 0 steps over 1 to 2, and the next call
        // wraps to 0. With a single picture the search comes back to it, and an index left beyond
        // a shortened list also restarts at 0.
        CurrentMenuAdIndex = CurrentMenuAdIndex + 1 >= size ? 0 : CurrentMenuAdIndex + 1;
        if (MenuAdTextures[static_cast<std::size_t>(CurrentMenuAdIndex)]) return;
    }
}

void AdManager::ShowToast(const std::string& msg) {
    if (WebViewController::instance)
        WebViewController::instance->ShowToastMsg(msg);
    else
        engine::Debug::Log("toast (no overlay): ", msg);
}
