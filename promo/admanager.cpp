/*
 * Decides whether an interstitial or a rewarded video may show and passes permitted requests to
 * the house advert player. Page calls for an interstitial go through the session controller when
 * there is one and return here through the registered turn function; otherwise a local time gap
 * applies. Both interstitial routes end in the same final step, which checks consent and records
 * the time. Rewarded requests share one availability test.
 */
#include "promo/admanager.h"

#include <functional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/Application.h"
#include "promo/AdManager.h"
#include "promo/AdvertLinks.h"

namespace {

// The controller's paced turns come here while a bridge lives.
bool InterstitialTurn(int network) {
    return admanager::instance && admanager::instance->ShowInterstitialOf(network);
}
bool RewardedTurn(std::function<void(bool)> finished) {
    return admanager::instance && admanager::instance->ShowRewardedOutcome(std::move(finished));
}
// These constants exist for their initialisers, which hand the two turn functions over during
// static initialisation. The functions look the bridge up on each call, so they can be registered
// before one exists and answer false without it.
[[maybe_unused]] const bool kInterstitialProvided =
    promo::ProvideInterstitialShower(&InterstitialTurn);
[[maybe_unused]] const bool kRewardedProvided = promo::ProvideRewardedShower(&RewardedTurn);

}  // namespace

// Tries the cached bridge first, then one already in the scene, and creates an object only when
// both are missing. Without a running engine it returns null, so callers must check.
admanager* admanager::Instance() {
    if (instance) return instance.get();
    if (!engine::Engine::currentOrNull()) return nullptr;
    if (auto* found = engine::FindObjectOfType<admanager>()) {
        instance = found;
        return found;
    }
    engine::GameObject* obj = engine::GameObject::Create("admanager");
    instance = obj->AddComponent<admanager>();
    return instance.get();
}

void admanager::Awake() {
    if (!instance) instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    advertsEnabled = platform::Application::settings().GetBool("adverts.enabled", true);
    player_ = gameObject().AddComponent<promo::HouseAdvertPlayer>();
    player_->reel = reel;
    player_->closeItselfWhenAllowed = engine::Engine::current().config().headless;
    // An answer known at this point starts the bridge at once; otherwise adverts stay blocked
    // until Initialization() is called.
    if (promo::ConsentKnown()) Initialization();
}

void admanager::Initialization() {
    if (!initialized) engine::Debug::Log("admanager: consent known, adverts may show");
    initialized = true;
}

void admanager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

bool admanager::advertShowing() const {
    return player_ && player_->showing() != promo::HouseAdvertPlayer::Kind::None;
}

void admanager::ShowGenericVideoAd() {
    if (!advertsEnabled || !player_) return;
    if (AdManager* controller = AdManager::instance.get()) {
        // The controller's pacing decides; its turn comes back through ShowInterstitialOf.
        controller->ShowPacedInterstitial();
        return;
    }
    const double now = engine::Time::realtimeSinceStartup();
    // With a last interstitial at 100 s and the default gap of 90, a request at 150 s is skipped
    // and one at 190 s passes. The large negative start value lets the first request through.
    if (now - lastInterstitial_ < AdDelay) {
        engine::Debug::Log("admanager: interstitial skipped, the last one was ",
                           static_cast<int>(now - lastInterstitial_), " s ago");
        return;
    }
    showInterstitialNow();
}

bool admanager::ShowInterstitialOf(int network) {
    if (!advertsEnabled || !player_) return false;
    // Both networks are the house adverts here: whichever the turn's code (2 the first network,
    // 3 or 4 the second) prefers, the house interstitial shows while either flag is set.
    if (!AdmobPriorityInter && !SecondPriorityInter) {
        engine::Debug::Log("admanager: no network set for interstitials (turn for network ",
                           network, ")");
        return false;
    }
    return showInterstitialNow();
}

bool admanager::showInterstitialNow() {
    if (!initialized) {
        engine::Debug::Log("admanager: no interstitial before the advert consent");
        return false;
    }
    if (!player_->ShowInterstitial()) return false;
    // The time is taken only after the player accepted the advert, so a refused request does not
    // start a new gap.
    lastInterstitial_ = engine::Time::realtimeSinceStartup();
    return true;
}

bool admanager::RewardedAvailable() const {
    // A rewarded video is also unavailable while another advert is on screen, so two cannot
    // overlap.
    return advertsEnabled && initialized && player_ && !advertShowing() &&
           (AdmobPriorityRewarded || SecondPriorityRewarded);
}

void admanager::ShowRewardedVideAdGeneric(std::function<void()> action) {
    if (!RewardedAvailable()) {
        engine::Debug::Log("admanager: no rewarded video ready");
        return;
    }
    player_->ShowRewarded(std::move(action));
}

bool admanager::ShowRewardedOutcome(std::function<void(bool earned)> finished) {
    if (!RewardedAvailable()) {
        engine::Debug::Log("admanager: no rewarded video ready");
        return false;
    }
    return player_->ShowRewardedOutcome(std::move(finished));
}
