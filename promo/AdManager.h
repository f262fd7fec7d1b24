// AdManager — the session and page-action controller that lives for the whole run of the app.
//
// Pages report themselves when they arrive with RunActions(page type, level, score); the
// controller answers with the page's actions (AdManager.cpp): a paced interstitial turn, the menu
// advert, the launch popup, a one-time usage ping. Reach it through the class-level `instance` and
// test it first: a scene started directly has no controller.
//
// Start-up (AdManagerStartup.cpp): when created it plays the splash video over everything and
// keeps the screen awake; once after creation it shows its loading overlay, hands the first scene
// over to the menu (build index 1) by LoadFirstScene, after the advert consent (UmpManagerz)
// on a first launch and after the welcome page while the key
// "IsGotWelcomeGift" is absent, counts the launch in "SessionCount" and fills the popup registry
// from the popup canvas's children (all but the last three: toast, advert overlay, consent).
//
// Pacing and rotation (AdManagerPacing.cpp): ShowAd takes an interstitial turn only from launch
// `AdsStartFromSession` on, after `AdStartdelay` seconds of game time and `AdDelay` seconds after
// the last turn; each turn advances the rotation `RotationAdsList` past empty (0) slots.
// Popups and callbacks (AdManagerPopups.cpp): the rate, share and upgrade-unlock checks, the
// launch popup, the popup registry and the rewarded-video bookkeeping; each pending callback is
// called at most once and then cleared. Coin, social and link operations: AdManagerRewards.cpp.
// Settings come from the config file ("promo.*", promo/AdSettings.h) and the promotion documents.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

namespace engine {
struct SceneInfo;
class Texture;
}  // namespace engine

class AdManager : public engine::Behaviour {
  public:
    enum class PageType {
        Menu,
        LvlSelection,
        Upgrade,
        InGame,
        LC,
        LF,
        PreLF,
        PLFToLF,
        PLFToGame,
        PauseReset,
        LCPage,
        LFPage,
    };
    static constexpr std::size_t kPageTypeCount = 12;
    enum class RewardType { WelcomeGift, Coins, DoubleCoins, Resume, WatchVideoAgain, fullNitro };
    enum class RewardDescType { WelcomeGift, WatchVideo, Sharing, Rating, Notification, Other };
    enum class GameCategory { Driving, Simulation, Action, Racing, Casual, Tapping, Match3, Other };
    enum class GameResolution { LandScape, Portrait };

    using RewardVideoCallback = std::function<void(bool rewarded)>;
    using RatePopupCallback = std::function<void()>;
    using UpgradeUnlockCallback = std::function<void()>;

    static inline engine::Ref<AdManager> instance;
    static void ResetClassState() { instance.reset(); }
    LR_CLASS_STATE(AdManager);

    // --- Scene settings ---
    engine::Ref<engine::GameObject> Loading;    // loading overlay of the first scene
    engine::Ref<engine::GameObject> Canvasobj;  // canvas whose children are the popups
    engine::Ref<engine::GameObject> splash;     // the full-screen splash video (a VideoPlayer)
    GameCategory Game_Category = GameCategory::Casual;
    std::string promotionFolder;  // where the promotion documents live (empty: none fetched)
    std::string AllCommonUrl;     // the common document, promotionFolder + "allcomman.xml"
    std::string MenuAdUrl;

    // --- Promotion settings (config file, then the promotion documents) ---
    float menuAdDelay = 1.f;
    float PopUpDelayTime = 1.f;
    int AdsStartFromSession = 0;
    int DailyRewardStartFromSessionCount = 0;
    std::array<int, 6> AdInPages{1, 0, 0, 4, 0, 6};
    std::array<int, 5> MenuAdInPages{1, 0, 0, 0, 0};
    int IsMenuAdOnlyOnce = 1;
    std::vector<int> RotationAdsList{1, 2, 3};
    std::vector<int> RotationVideoAdsList{1, 2, 3};
    int AdDelay = 90;
    int AdStartdelay = 60;
    float LsAdDelay = 0, UpgradeAdDelay = 0, LcAdDelay = 0, LfAdDelay = 0, PreLfAdDelay = 0;
    std::vector<int> RatingPopInLevels, SharingPopInLevels, Watchvideoupgradelevelcomplete;
    int RateCoins = 0, ShareCoins = 0, WelcomeGiftReward = 0, RewardToWatchAnotherVideo = 0;
    std::string RateDesc, ShareDesc;
    std::string ShareUrl, Privacypolicyurl, Termofserviceurl;
    std::string StorePageUrl, DeveloperPageUrl;  // the game's store page, the maker's store page
    std::string YoutubeUrl, TwitterUrl, FacebookUrl, InstagramUrl;
    std::string PhpEventUrl, GameName;
    std::vector<std::shared_ptr<engine::Texture>> MenuAdTextures;
    std::vector<std::string> MenuAdImgLink, MenuAdLinkTo;
    std::vector<std::shared_ptr<engine::Texture>> MgImgList;
    std::vector<std::string> MgImgLinkList, MgLinkToList;

    // --- Session state ---
    std::vector<engine::Ref<engine::GameObject>> Allpopups;
    int SessionCount = 0;
    int AdIndexAtRAdsList = -1, AdIndexAtVideoRAdsList = -1;
    int RotationAdCheckCount = 0, RotationVideoAdCheckCount = 0;
    float LastAdShownTime = 0;
    int VideoRewardCoins = 0;
    RewardType VideoRewardType = RewardType::WelcomeGift;
    int CurrentMenuAdIndex = -1;
    int IsMoreGamesOn = 0;
    bool IsMenuAdOpenedInMenu = false, IsMenuAdOpenedInLvlSelection = false,
         IsMenuAdOpenedInUpgrade = false, IsMenuAdOpenedInLC = false, IsMenuAdOpenedInLF = false;
    bool IsMenuLoaded = false;
    bool IsMenuadloaded = false;
    bool Sessionpopupopened = false;
    bool StartKeysOffered = false;  // the run's start popup (a key for a video) was offered
    bool isPopUpOpened = false;
    std::string CurrentPageName;
    RewardVideoCallback RewardSuccessEvent;
    RatePopupCallback RateSuccessEvent;
    UpgradeUnlockCallback UpgradeSuccessEvent;

    // --- Start-up ---
    void SetDefaultValues();
    void LoadFirstScene();
    engine::Coroutine OpenMenuScene(float waitTime, bool IsFromXml);
    void OnSceneLoaded(const engine::SceneInfo& scene);
    bool splashShowing() const;
    static const char* MenuAdDocument(GameCategory category);

    // --- Page actions ---
    void RunActions(PageType CurrentPage, int LvlNo, int score);
    // Starts PassEvent(value) unless `key` is stored; stores key = 1 at once.
    void EventOnce(const std::string& value, const std::string& key);
    engine::Coroutine PassEvent(std::string Buttonref);
    void SubmitScore(int) {}
    void ShowLeaderBoards() {}
    void ShowAchievements() {}
    void UnlockAchievements(int) {}

    // --- Pacing and rotation ---
    void SetInitialAdIndex(bool IsGotXmlData);
    void setNextInterstitialAdIndex();
    void setNextVideoAdIndex();
    void ShowAd();
    void RequestAd();
    void RequestAdWithDelay();
    void RequestRewardVideo();
    static bool isWifi_OR_Data_Availble();
    // The pacing gate alone: true when an interstitial turn may be taken now. The pages' direct
    // interstitials ask it too (ShowPacedInterstitial).
    bool InterstitialDue() const;
    // A direct interstitial from a page (back key, character page, result page, restart), under
    // the same pacing as ShowAd. True when the turn was taken.
    bool ShowPacedInterstitial();
    int interstitialTurns() const { return turns_; }
    int lastTurnNetwork() const { return lastTurnNetwork_; }

    // --- Popups and callbacks ---
    void ShowRewardVideo(int coins, RewardType type);
    void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
    void VideoWatchedSuccessfully(bool isRewarded);
    // Asks the advert bridge for the rewarded video noted by ShowRewardVideo or
    // ShowRewardVideoWithCallback. Each video shown reports VideoWatchedSuccessfully exactly once:
    // true when it played to its end, false when it was closed early or none could show.
    void PlayRewardedVideo();
    void ShowRatePopWithCallback(int LvlNo, RatePopupCallback callback);
    bool CheckAndDisplayRatePopUp(int LvlNo);
    void RatePopupCheckDone();
    bool CheckAndDisplayPopUp(int LvlNo);
    void ShowRatePopUp();
    void ShowSharePopUp();
    void CheckUpgradeUnlockPopup(int LvlNo, UpgradeUnlockCallback callback);
    void UpgradeUnlockPopupCheckDone();
    void Opensessionbasedpopups();
    void CloseAllactivepopups();
    bool Checkanyactivepopupmethod() const;

    // --- Coins, social, links, menu advert, toast ---
    engine::Coroutine AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);
    void FacebookShare(int rewardCoins);
    void ShareIT();
    void YoutubeSubscribe(int rewardCoins);
    void TwitterFollow(int rewardCoins);
    void FBLike(int rewardCoins);
    void InstagramFollow(int rewardCoins);
    void ShowSocialBtns();
    void HideSocialBtns();
    void ShowLCMoreGames();
    void HideLCMoreGames();
    void ShowMoreGames();
    void Privacypolicybuttonfunction();
    void Termsofserviceuttonfunction();
    void GoToPush();
    void SetCurrentMenuAdIndex();
    void ShowToast(const std::string& msg);
    // Opens the menu advert page when page `page` has it switched on and `alreadyShown` is false;
    // true when it opened.
    bool MenuAdvert(int page, bool alreadyShown);

    struct PageReport {
        PageType page = PageType::Menu;
        int level = 0;
        int score = 0;
    };
    const PageReport& lastReport() const { return last_; }
    int reportsOf(PageType page) const { return counts_[static_cast<std::size_t>(page)]; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    LR_METHODS(AdManager, {"LoadFirstScene", &AdManager::LoadFirstScene},
               {"ShowAd", &AdManager::ShowAd},
               {"RequestAdWithDelay", &AdManager::RequestAdWithDelay},
               {"Opensessionbasedpopups", &AdManager::Opensessionbasedpopups},
               {"ShowRatePopUp", &AdManager::ShowRatePopUp},
               {"ShowSharePopUp", &AdManager::ShowSharePopUp})

  private:
    // True when the advert consent is known; else the dialog is open and its answer calls
    // LoadFirstScene again.
    bool consentAnswered();
    void followAction(const std::string& link, const char* usedKey, int rewardCoins);
    int sceneListener_ = 0;
    int turns_ = 0;
    int lastTurnNetwork_ = -1;
    PageReport last_;
    std::array<int, kPageTypeCount> counts_{};
};
