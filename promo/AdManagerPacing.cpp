// AdManager's interstitial pacing and the two advert rotations.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "promo/AdManager.h"
#include "promo/AdvertLinks.h"

namespace {

// One advance of a rotation: on to the next slot, skipping empty (0) slots, trying each slot at
// most once (the caller zeroes `checks` first).
void Advance(const std::vector<int>& list, int& index, int& checks) {
    // With {1, 0, 3} and index 0, the first step lands on the empty slot 1 and the second stops at
    // slot 2. An index of -1 starts the search at slot 0. If all slots are 0, `checks` reaches the
    // size and the index rests on an empty slot.
    const int size = static_cast<int>(list.size());
    while (true) {
        ++checks;
        ++index;
        if (index >= size) index = 0;
        // The size test must come first: an empty list leaves the index at 0, and reading that
        // slot would be out of range.
        if (size == 0 || list[static_cast<std::size_t>(index)] != 0 || checks >= size) return;
    }
}

bool AdsStarted(int adsStartFromSession) {
    // Reads the stored count, not the SessionCount member; an absent key counts as launch 1. With
    // adsStartFromSession 3, launches 1 and 2 are refused.
    return platform::PlayerPrefs::GetInt("SessionCount", 1) >= adsStartFromSession;
}

}  // namespace

void AdManager::setNextInterstitialAdIndex() {
    Advance(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount);
}

void AdManager::setNextVideoAdIndex() {
    Advance(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
}

void AdManager::SetInitialAdIndex(bool /*IsGotXmlData*/) {
    // Starting from -1 makes the first advance land on slot 0, or on the first slot after it that
    // is not empty.
    AdIndexAtRAdsList = AdIndexAtVideoRAdsList = -1;
    RotationAdCheckCount = RotationVideoAdCheckCount = 0;
    setNextInterstitialAdIndex();
    setNextVideoAdIndex();
}

bool AdManager::InterstitialDue() const {
    const float t = engine::Time::time();
    // Both waits must have passed. With the defaults 60 and 90 and LastAdShownTime still 0, the
    // first turn is due at 90 seconds; after a turn at 100, the next is due at 190.
    return t >= static_cast<float>(AdStartdelay) && AdIndexAtRAdsList >= 0 &&
           !RotationAdsList.empty() && t >= LastAdShownTime + static_cast<float>(AdDelay);
}

void AdManager::ShowAd() {
    if (!AdsStarted(AdsStartFromSession)) return;
    if (!InterstitialDue()) {
        engine::Debug::Log("------- Wait for addelay or Ads Not Activated");
        return;
    }
    const auto slot = static_cast<std::size_t>(AdIndexAtRAdsList);
    // The list can be replaced by a shorter one after the index was chosen; a slot past its end
    // counts as network 0.
    const int network = slot < RotationAdsList.size() ? RotationAdsList[slot] : 0;
    lastTurnNetwork_ = network;
    ++turns_;
    if (network == 2 || network == 3 || network == 4)
        promo::ShowInterstitialTurn(network);
    else
        engine::Debug::LogError("Interstitial slot ", AdIndexAtRAdsList, " network ", network,
                                " is not activated");
    // The turn is spent whether or not the network was activated, so a slot that shows nothing
    // cannot hold up the ones after it.
    LastAdShownTime = engine::Time::time();
    RotationAdCheckCount = 0;
    setNextInterstitialAdIndex();
}

bool AdManager::ShowPacedInterstitial() {
    if (!AdsStarted(AdsStartFromSession) || !InterstitialDue()) return false;
    // ShowAd returns nothing, so a changed turn count is what tells that it took the turn.
    const int before = turns_;
    ShowAd();
    return turns_ != before;
}

void AdManager::RequestAd() {
    if (!isWifi_OR_Data_Availble()) return;
    // Keeps at most one delayed request pending, however many pages ask.
    CancelInvoke("RequestAdWithDelay");
    const float t = engine::Time::time();
    const float due = LastAdShownTime + static_cast<float>(AdDelay);
    if (t < due)
        Invoke("RequestAdWithDelay", (due - t) * 0.5f);
    else
        RequestAdWithDelay();
}

void AdManager::RequestAdWithDelay() {
    // Pre-loading is the advert bridge's own business; this only keeps the session gate.
    if (!AdsStarted(AdsStartFromSession)) return;
    engine::Debug::Log("interstitial request due (slot ", AdIndexAtRAdsList, ")");
}

void AdManager::RequestRewardVideo() {
    // Zeroed so that the advance may try every slot again; each call moves the video rotation on
    // by one turn.
    RotationVideoAdCheckCount = 0;
    setNextVideoAdIndex();
}

bool AdManager::isWifi_OR_Data_Availble() {
    return platform::Application::internetReachability() !=
           platform::NetworkReachability::NotReachable;
}
