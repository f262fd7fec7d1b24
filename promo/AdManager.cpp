// AdManager's page actions: what each page report sets off, the menu advert and the usage pings.
#include "promo/AdManager.h"

#include "engine/core/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/http/HttpService.h"
#include "promo/MenuAdPageHandler.h"
#include "promo/UsagePing.h"

namespace {

// Turns each page report into actions. RunActions records the report, then switches on the page:
// it requests or schedules interstitials where AdInPages has the slot on, tries the menu advert
// through MenuAdvert, and sends one-time usage pings through EventOnce, which starts PassEvent.
// Delayed steps go through Invoke by method name, so each name must match an entry in the header's
// LR_METHODS list. The IsMenuAdOpenedIn flags carry "already shown" from one visit to the next.
bool On(const std::array<int, 6>& pages, int index) {
    // A slot is on when it holds its own position counted from 1. The default {1, 0, 0, 4, 0, 6}
    // has slots 0, 3 and 5 on, so LC (slot 3) and LF (slot 5) schedule ShowAd, while PreLF (slot
    // 4) does not.
    return pages[static_cast<std::size_t>(index)] == index + 1;
}

}  // namespace

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
    last_ = {CurrentPage, LvlNo, score};
    // Indexed by the enum's value: a page type added to PageType needs kPageTypeCount raised too,
    // or this writes past the array.
    ++counts_[static_cast<std::size_t>(CurrentPage)];
    engine::Debug::Log("RunActions page ", static_cast<int>(CurrentPage), " level ", LvlNo,
                       " score ", score);
    switch (CurrentPage) {
        case PageType::Menu:
            // The flag means "already shown": it is set when the advert opened, so a visit
            // before the first picture arrived does not use up the page's one showing.
            if (MenuAdvert(0, IsMenuAdOpenedInMenu) && IsMenuAdOnlyOnce == 1)
                IsMenuAdOpenedInMenu = true;
            if (On(AdInPages, 1) || On(AdInPages, 2)) RequestAd();
            Invoke("Opensessionbasedpopups", PopUpDelayTime);
            RequestRewardVideo();
            EventOnce("Menu", "MenuEvent");
            break;
        case PageType::LvlSelection:
            CurrentPageName = "LevelSelection";
            RequestRewardVideo();
            if (On(AdInPages, 1)) Invoke("ShowAd", LsAdDelay);
            // MenuAdvert comes first in the condition so that it runs even when IsMenuAdOnlyOnce
            // is 0; the flag then stays false and a later visit may show the advert again.
            if (MenuAdvert(1, IsMenuAdOpenedInLvlSelection) && IsMenuAdOnlyOnce == 1)
                IsMenuAdOpenedInLvlSelection = true;
            EventOnce("LevelSelection", "LevelSelectionEvent");
            break;
        case PageType::Upgrade:
            RequestRewardVideo();
            if (On(AdInPages, 2)) Invoke("ShowAd", UpgradeAdDelay);
            if (MenuAdvert(2, IsMenuAdOpenedInUpgrade) && IsMenuAdOnlyOnce == 1)
                IsMenuAdOpenedInUpgrade = true;
            EventOnce("Upgrade", "UpgradeEvent");
            break;
        case PageType::InGame:
            RequestRewardVideo();
            if (On(AdInPages, 3) || On(AdInPages, 4) || On(AdInPages, 5)) RequestAd();
            if (LvlNo >= 10)
                EventOnce("Start", "StartEvent");
            else
                EventOnce(std::to_string(LvlNo) + "_Start", "StartEvent");
            break;
        case PageType::LC:
            CurrentPageName = "Complete";
            // True means the share popup is scheduled, not yet open; a report that schedules none
            // sets it back to false.
            isPopUpOpened = CheckAndDisplayPopUp(LvlNo);
            if (On(AdInPages, 3)) Invoke("ShowAd", LcAdDelay);
            break;
        case PageType::LF:
            CurrentPageName = "Fail";
            if (On(AdInPages, 5)) Invoke("ShowAd", LfAdDelay);
            break;
        case PageType::PreLF:
            if (On(AdInPages, 4)) Invoke("ShowAd", PreLfAdDelay);
            break;
        // Nothing is set off, but the report is already stored and counted above.
        case PageType::PLFToLF:
        case PageType::PLFToGame:
        case PageType::PauseReset:
            break;
        case PageType::LCPage: {
            CurrentPageName = "Complete";
            if (score > 0) SubmitScore(score);
            if (LvlNo < 10) {
                const std::string event = std::to_string(LvlNo) + "_Complete";
                // Below level 10 the event name is also its key, so 3_Complete and 4_Complete are
                // each sent once; from level 10 on, all levels share CompleteEvent.
                EventOnce(event, event);
            } else {
                EventOnce("Complete", "CompleteEvent");
            }
            // Unlike the menu, level selection and upgrade pages, this one sets its flag whatever
            // IsMenuAdOnlyOnce says.
            if (MenuAdvert(3, IsMenuAdOpenedInLC)) IsMenuAdOpenedInLC = true;
            break;
        }
        case PageType::LFPage: {
            CurrentPageName = "Fail";
            if (LvlNo < 10) {
                const std::string event = std::to_string(LvlNo) + "_Fail";
                EventOnce(event, event);
            } else {
                EventOnce("Fail", "FailEvent");
            }
            if (MenuAdvert(4, IsMenuAdOpenedInLF)) IsMenuAdOpenedInLF = true;
            break;
        }
    }
}

bool AdManager::MenuAdvert(int page, bool alreadyShown) {
    if (MenuAdInPages[static_cast<std::size_t>(page)] != 1 || alreadyShown) return false;
    // The index is -1 until SetCurrentMenuAdIndex has found a picture.
    if (CurrentMenuAdIndex < 0 || MenuAdTextures.empty()) return false;
    const auto index = static_cast<std::size_t>(CurrentMenuAdIndex);
    if (index >= MenuAdTextures.size() || !MenuAdTextures[index]) return false;
    MenuAdPageHandler* page_ = MenuAdPageHandler::instance.get();
    if (!page_) return false;
    page_->SetAdvert(MenuAdTextures[index], index < MenuAdLinkTo.size() ? MenuAdLinkTo[index] : "",
                     CurrentMenuAdIndex);
    // The page calls back later, when this controller may be gone, so the callback holds a Ref and
    // tests it.
    engine::Ref<AdManager> self;
    self = this;
    IsMenuadloaded = true;  // the other popups wait while the advert page is open
    page_->Open(menuAdDelay, [self] {
        if (!self) return;
        self->SetCurrentMenuAdIndex();
        self->IsMenuadloaded = false;
    });
    return true;
}

void AdManager::EventOnce(const std::string& value, const std::string& key) {
    if (platform::PlayerPrefs::HasKey(key)) return;
    StartCoroutine(PassEvent(value));
    // The key marks the attempt, not the delivery: it is stored even when PassEvent finds no
    // address or client.
    platform::PlayerPrefs::SetInt(key, 1);
}

// Buttonref is taken by value because the coroutine can outlive the caller's string, often a
// temporary.
engine::Coroutine AdManager::PassEvent(std::string Buttonref) {
    co_await engine::WaitForSeconds(0);
    const std::string address = promo::UsagePingAddress(PhpEventUrl, Buttonref, GameName);
    if (address.empty()) co_return;  // no endpoint configured: nothing is sent
    platform::http::HttpClient* http = platform::http::HttpService::Client();
    if (!http) co_return;
    // Whatever the outcome, the request is released; a failed ping is never repeated.
    http->Send(platform::http::GetRequest(address, 16 * 1024),
               [](const platform::http::HttpResponse& r) {
                   if (!r.ok())
                       engine::Debug::Log(
                           "usage ping not delivered: ",
                           r.error.empty() ? "HTTP status " + std::to_string(r.status) : r.error);
               });
}
