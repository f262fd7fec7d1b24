/*
 * Keeps one function pointer per advert service in function-local statics, so a registration made
 * by another file's static initialiser finds its slot ready whatever the initialisation order.
 * With nothing registered, consent counts as known and both show calls return false without
 * touching the caller's callback.
 */
#include "promo/AdvertLinks.h"

#include <utility>

namespace promo {

namespace {

// Filled once while the program starts; never changed afterwards.
InterstitialShower& shower() {
    static InterstitialShower show = nullptr;
    return show;
}

RewardedShower& rewarded() {
    static RewardedShower show = nullptr;
    return show;
}

ConsentQuery& consent() {
    static ConsentQuery query = nullptr;
    return query;
}

}  // namespace

bool ConsentKnown() {
    return !consent() || consent()();
}

bool ProvideConsentQuery(ConsentQuery query) {
    consent() = query;
    return true;
}

bool ShowRewardedTurn(std::function<void(bool earned)> finished) {
    return rewarded() && rewarded()(std::move(finished));
}

bool ProvideRewardedShower(RewardedShower show) {
    rewarded() = show;
    return true;
}

bool ShowInterstitialTurn(int network) {
    return shower() && shower()(network);
}

bool ProvideInterstitialShower(InterstitialShower show) {
    shower() = show;
    return true;
}

}  // namespace promo
