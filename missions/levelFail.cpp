/*
 * Runs the result page: shows and banks the ended run, reports it, and turns taps into scene
 * changes. Awake() animates and reports with the old best distance; a later OnGUI() pass, once
 * `endedRun.stopped` is set, banks coins and distance through payout(). Update() handles taps and
 * rewrites the texts, so the paid values appear without a separate refresh. `endedRun`, `levelNum`
 * and the missions flags are class-level and outlive the scene, while the payout latch `tempBool`
 * belongs to one page.
 */
#include "missions/levelFail.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/interaction/PointerPick.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "frontend/Loading.h"
#include "frontend/MenuLinks.h"
#include "frontend/MenuPage.h"
#include "frontend/PopupManager.h"
#include "missions/missionsScript.h"
#include "online/ResultPost.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "promo/AdManager.h"
#include "promo/admanager.h"

namespace {

constexpr float kEntrySeconds = 1.f;
constexpr float kEntryStep = 0.15f;
constexpr float kFillSeconds = 0.5f;
constexpr float kPageDelay = 0.3f;
constexpr int kShortestShownDistance = 10;

void SetText(const engine::Ref<engine::GameObject>& obj, const std::string& text) {
    if (!obj) return;
    if (auto* t = obj->GetComponent<engine::TextMesh>()) t->text = text;
}

void LoadThroughLoadingScene(const char* target) {
    Loading::levelName = target;
    engine::SceneManager::LoadScene("LoadingScene");
}

}  // namespace

// Invoke() and the fill tween reach methods through these strings, so renaming an entry means
// changing its callers' text as well.
const engine::MethodTable& levelFail::methodTable() const {
    static const engine::MethodTable table = engine::MethodTable::Of<levelFail>({
        {"gotoGameSingle", &levelFail::gotoGameSingle},
        {"gotoCharSelection", &levelFail::gotoCharSelection},
        {"gotoToMenu", &levelFail::gotoToMenu},
        {"gotoToMode", &levelFail::gotoToMode},
        {"gotoToMissions", &levelFail::gotoToMissions},
        {"RotateAmount", &levelFail::RotateAmount},
        {"distanceFun", &levelFail::distanceFun},
        {"AfterDelay", &levelFail::AfterDelay},
    });
    return table;
}

void levelFail::Awake() {
    StartCoroutine(showAdvertNextFrame());
    if (PopupManager::mee) PopupManager::mee->hideAllPopups();
    mee = this;
    if (BackHitt) BackHitt->SetActive(false);
    playEntryAnimation();
    chooseButtons();
    reportPage();
}

void levelFail::OnDestroy() {
    if (mee.get() == this) mee.reset();
}

engine::Coroutine levelFail::showAdvertNextFrame() {
    co_await engine::WaitForSeconds(0.f);
    if (admanager* bridge = admanager::Instance()) bridge->ShowGenericVideoAd();
}

void levelFail::playEntryAnimation() {
    if (bg1) engine::Tween::FadeFrom(bg1.get(), 0.f).Time(kEntrySeconds).Delay(0.f).Start();
    // The delay grows before use: from the default 0.5 s the elements start at 0.65, 0.80, 0.95 s
    // and so on. An empty entry ends the loop, so elements after it get no tween.
    for (const engine::Ref<engine::GameObject>& element : allElements) {
        if (!element) break;
        _dealy += kEntryStep;
        engine::Tween::ScaleFrom(element.get(), engine::Vector3{0, 0, 0})
            .Time(kEntrySeconds)
            .Delay(_dealy)
            .Start();
    }
}

void levelFail::chooseButtons() {
    if (!Buttons[0] || !Buttons[1] || !Buttons[2]) return;
    // Both places are read before anything moves. Only entry 2 really changes place: it goes to p1
    // outside the missions mode and to p0 within it, while its partner is set to where it already
    // stood.
    const engine::Vector3 p0 = Buttons[0]->transform().position();
    const engine::Vector3 p1 = Buttons[1]->transform().position();
    for (auto& b : Buttons) b->SetActive(false);
    const int first = missionsScript::missionsEnabled ? 2 : 0;
    const int second = missionsScript::missionsEnabled ? 1 : 2;
    Buttons[first]->SetActive(true);
    Buttons[second]->SetActive(true);
    Buttons[first]->transform().setPosition(p0);
    Buttons[second]->transform().setPosition(p1);
}

void levelFail::reportPage() {
    // Read during Awake(), before payout() can raise it: with 500 stored and a run of 800, the
    // page report carries 500.
    const int storedBest = platform::PlayerPrefs::GetInt(GameEnums::Distance, 0);
    // The first page reports level 0, the next 1. The rise comes before the controller check, so
    // pages count even without a controller.
    const int level = levelNum - 1;
    ++levelNum;
    AdManager* ads = AdManager::instance.get();
    if (!ads) return;
    // The run's end first: a completed mission (LC, which may schedule the share popup) or a
    // fail (LF); then the page itself.
    const bool completed = missionsScript::completedInRun > 0;
    // Cleared only after `completed` has taken its value, so that a later failed run is not
    // reported as completed.
    missionsScript::completedInRun = 0;
    ads->RunActions(completed ? AdManager::PageType::LC : AdManager::PageType::LF, level, 0);
    if (completed)
        ads->RunActions(AdManager::PageType::LCPage, level, storedBest);
    else
        ads->RunActions(AdManager::PageType::LFPage, level, storedBest);
    offerPopups(level);
}

// The result page's offers, one after the other: the rating popup for the listed levels, then
// the watch-video unlock offer, then the more-games strip. Each step waits until the one before
// released its callback (closed, or nothing to show).
void levelFail::offerPopups(int level) {
    AdManager* ads = AdManager::instance.get();
    if (!ads) return;
    // The callbacks may run after this function has returned, so `level` is captured by value and
    // the controller is looked up anew in each step. Nothing captures the page, which may be gone
    // by then.
    ads->ShowRatePopWithCallback(level, [level] {
        AdManager* controller = AdManager::instance.get();
        if (!controller) return;
        controller->CheckUpgradeUnlockPopup(level, [] {
            if (AdManager::instance) AdManager::instance->ShowLCMoreGames();
        });
    });
}

void levelFail::OnEnable() {
    // Sends the best distance stored so far; payout() sends again once this run is counted.
    postRecordIfSignedIn();
}

// The player's record (name, e-mail, best distance, picture) goes to the realtime database only
// for a signed-in player; otherwise nothing is sent.
void levelFail::postRecordIfSignedIn() {
    online::PostBestDistance(platform::PlayerPrefs::GetInt(GameEnums::Distance, 0));
}

void levelFail::OnGUI() {
    // `endedRun` stays stopped after the payout, so `tempBool` is what keeps later GUI passes from
    // paying the same run again.
    if (!endedRun.stopped || tempBool) return;
    payout();
}

void levelFail::payout() {
    // Saturating: a total at the integer limit stays there instead of wrapping to a debt.
    const std::int64_t total =
        std::int64_t{platform::PlayerPrefs::GetInt(GameEnums::Coins, 0)} + endedRun.coins;
    TotalCoins = static_cast<int>(std::clamp<std::int64_t>(total, 0, INT32_MAX));
    platform::PlayerPrefs::SetInt(GameEnums::Coins, TotalCoins);
    // On a first run the key is missing, so the run's own distance becomes the previous best: a
    // run of 300 gives 300 for both. With 300 stored, a run of 250 leaves the best at 300.
    if (!platform::PlayerPrefs::HasKey(GameEnums::Distance))
        platform::PlayerPrefs::SetInt(GameEnums::Distance, endedRun.distance);
    TotalDistancePrev = platform::PlayerPrefs::GetInt(GameEnums::Distance, 0);
    TotalDistance = endedRun.distance;
    BestDistance = std::max(TotalDistancePrev, TotalDistance);
    platform::PlayerPrefs::SetInt(GameEnums::Distance, BestDistance);
    // Must follow the write above, because the record is read back from the stored preferences.
    postRecordIfSignedIn();
    tempBool = true;
    // The recorded payout is what the total really gained. At 2147483600 coins plus 100 the total
    // stops at 2147483647, so the entry says 47, not 100.
    paidRuns.push_back({endedRun, TotalCoins - static_cast<int>(total - endedRun.coins), TotalCoins,
                        BestDistance});
    engine::Debug::Log("TryAgain: paid ", endedRun.coins, " coins, total ", TotalCoins,
                       ", distance ", TotalDistance, ", best ", BestDistance);
}

void levelFail::Update() {
    if (engine::Input::GetMouseButtonDown(0)) {
        if (auto picked = engine::PickAt(engine::Camera::main(), engine::Input::mousePosition())) {
            ray = picked->ray;
            hit = picked->hit;
            OnTapped(picked->gameObject->name);
        }
    }
    showTexts();
}

void levelFail::showTexts() {
    SetText(highTxt, std::to_string(platform::PlayerPrefs::GetInt(GameEnums::Distance, 0)));
    SetText(Coins, std::to_string(TotalCoins));
    // Affects the display only, since payout() works from `endedRun.distance`. Before the payout
    // the field is still 0, so the page shows 10 then too.
    if (TotalDistance <= 0) TotalDistance = kShortestShownDistance;
    SetText(Distance, std::to_string(TotalDistance));
}

void levelFail::OnTapped(const std::string& name) {
    if (name == "replay") {
        gotoGameSingle();
        startFillRing();
    } else if (name == "CharSelection") {
        gotoCharSelection();
        startFillRing();
    } else if (name == "home") {
        gotoToMenu();
        startFillRing();
    } else if (name == "mg") {
        engine::Debug::Log("more games");
        platform::Application::OpenURL(frontend::MoreGamesLink());
    } else if (name == "fbSHARE") {
        engine::Debug::Log("TryAgain: share");
    } else if (name == "missions") {
        // A missions run is a single-player run, whichever mode ended here.
        MenuPage::isSinglePlayer = true;
        // Set before the scene changes, because the mission controller switches itself off in its
        // Awake() when this flag is false.
        missionsScript::missionsEnabled = true;
        Invoke("gotoToMissions", kPageDelay);
    } else if (name == "Mode") {
        Invoke("gotoToMode", kPageDelay);
    }
}

void levelFail::startFillRing() {
    engine::Tween::Value(&gameObject(), 0.f, 1.f)
        .Time(kFillSeconds)
        .Ease(engine::EaseType::Linear)
        .OnUpdate("RotateAmount", this)
        .Start();
}

void levelFail::RotateAmount(float currentVal) {
    if (loadImage) loadImage->fillAmount = currentVal;
}

void levelFail::gotoGameSingle() {
    // After a race, playing again races again.
    LoadThroughLoadingScene(MenuPage::isSinglePlayer ? "Game_Single_New" : "Game");
}
void levelFail::gotoCharSelection() {
    LoadThroughLoadingScene("characterSelection");
}
void levelFail::gotoToMenu() {
    LoadThroughLoadingScene("Menu");
}
void levelFail::gotoToMode() {
    LoadThroughLoadingScene("selectYourGameMode");
}
void levelFail::gotoToMissions() {
    LoadThroughLoadingScene("LevelSelection");
}
