#include "promo/admanager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/Application.h"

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
}

void admanager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

bool admanager::advertShowing() const {
    return player_ && player_->showing() != promo::HouseAdvertPlayer::Kind::None;
}

void admanager::ShowGenericVideoAd() {
    if (!advertsEnabled || !player_) return;
    const double now = engine::Time::realtimeSinceStartup();
    if (now - lastInterstitial_ < AdDelay) {
        engine::Debug::Log("admanager: interstitial skipped, the last one was ",
                           static_cast<int>(now - lastInterstitial_), " s ago");
        return;
    }
    if (player_->ShowInterstitial()) lastInterstitial_ = now;
}

bool admanager::RewardedAvailable() const {
    return advertsEnabled && player_ && !advertShowing();
}

void admanager::ShowRewardedVideAdGeneric(std::function<void()> action) {
    if (!RewardedAvailable()) {
        engine::Debug::Log("admanager: no rewarded video ready");
        return;
    }
    player_->ShowRewarded(std::move(action));
}
