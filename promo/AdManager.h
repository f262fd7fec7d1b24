// AdManager — the session and page-action controller that lives for the whole run of the app.
//
// Pages report themselves when they arrive with RunActions(page type, level, score); the
// controller decides the page's advert slot and popups from that report. Reach it through the
// class-level `instance` and test it first: a scene started directly has no controller.
//
// This build keeps the reports (the last page and how many arrived of each kind) so that pages can
// be checked; the advert and popup decisions hang off RunActions.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"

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

    static inline engine::Ref<AdManager> instance;
    static void ResetClassState() { instance.reset(); }
    LR_CLASS_STATE(AdManager);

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
    void OnDestroy() override;

  private:
    PageReport last_;
    std::array<int, kPageTypeCount> counts_{};
};
