// AdManager — the session and page-action controller that lives for the whole run of the app.
//
// Pages report themselves when they arrive with RunActions(page type, level, score); the
// controller decides the page's advert slot and popups from that report. Reach it through the
// class-level `instance` and test it first: a scene started directly has no controller.
//
// Start-up (AdManagerStartup.cpp): when created it plays the splash video over everything and
// keeps the screen awake; once after creation it shows its loading overlay, hands the first scene
// over to the menu (build index 1) by LoadFirstScene, after the welcome page while the key
// "IsGotWelcomeGift" is absent, counts the launch in "SessionCount" and fills the popup registry
// from the popup canvas's children (all but the last three). The hand-over happens once per run
// (`IsMenuLoaded`). The menu waits for the splash (splashShowing) before it takes taps.
//
// This build keeps the reports (the last page and how many arrived of each kind) so that pages can
// be checked; the advert and popup decisions hang off RunActions.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

namespace engine {
struct SceneInfo;
}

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

    enum class GameCategory { Driving, Simulation, Action, Racing, Casual, Tapping, Match3, Other };

    static inline engine::Ref<AdManager> instance;
    static void ResetClassState() { instance.reset(); }
    LR_CLASS_STATE(AdManager);

    // --- Scene settings ---
    engine::Ref<engine::GameObject> Loading;    // loading overlay of the first scene
    engine::Ref<engine::GameObject> Canvasobj;  // canvas whose children are the popups
    engine::Ref<engine::GameObject> splash;     // the full-screen splash video (a VideoPlayer)
    GameCategory Game_Category = GameCategory::Casual;
    std::string promotionFolder;  // where the promotion documents live (a setting)
    std::string Privacypolicyurl, Termofserviceurl;

    // --- Session state ---
    std::vector<engine::Ref<engine::GameObject>> Allpopups;
    std::string MenuAdUrl;
    int SessionCount = 0;
    int AdDelay = 90;
    float LastAdShownTime = 0;
    int CurrentMenuAdIndex = -1;
    int IsMoreGamesOn = 0;
    bool Sessionpopupopened = false;
    bool IsMenuLoaded = false;

    void SetDefaultValues();
    // Hands the first scene over to the menu (after the welcome page on the first start).
    void LoadFirstScene();
    engine::Coroutine OpenMenuScene(float waitTime, bool IsFromXml);
    void OnSceneLoaded(const engine::SceneInfo& scene);
    // True while the splash video covers the screen.
    bool splashShowing() const;
    // The promotion document of a game category ("Casual.xml" ...).
    static const char* MenuAdDocument(GameCategory category);

    struct PageReport {
        PageType page = PageType::Menu;
        int level = 0;
        int score = 0;
    };

    // A page has arrived.
    void RunActions(PageType CurrentPage, int LvlNo, int score);

    const PageReport& lastReport() const { return last_; }
    int reportsOf(PageType page) const { return counts_[static_cast<std::size_t>(page)]; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    LR_METHODS(AdManager, {"LoadFirstScene", &AdManager::LoadFirstScene})

  private:
    int sceneListener_ = 0;
    PageReport last_;
    std::array<int, kPageTypeCount> counts_{};
};
