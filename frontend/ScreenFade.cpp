/*
 * Hides a scene change behind a full-screen quad. ChangeScene moves the phase from Idle to Out;
 * Update then raises alpha_ to 1, requests the scene, lowers alpha_ to 0 and returns to Idle. The
 * object is kept across scene loads because phase_ and alpha_ must carry on in the new scene.
 * apply pushes both to the quad.
 */
#include "frontend/ScreenFade.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace frontend {

namespace {
constexpr int kOverEverything = 1000;
}

ScreenFade* ScreenFade::Instance() {
    // The remembered instance comes first, then one found in the scene; a new object is made only
    // when both fail.
    if (instance_) return instance_.get();
    if (!engine::Engine::currentOrNull()) return nullptr;
    if (auto* found = engine::FindObjectOfType<ScreenFade>()) {
        instance_ = found;
        return found;
    }
    engine::GameObject* obj = engine::GameObject::Create("ScreenFade");
    instance_ = obj->AddComponent<ScreenFade>();
    return instance_.get();
}

void ScreenFade::Awake() {
    if (!instance_) instance_ = this;
    engine::DontDestroyOnLoad(&gameObject());
    gameObject().AddComponent<engine::Canvas>()->sortingOrder = kOverEverything;
    engine::GameObject* quad = engine::GameObject::Create("FadeQuad");
    quad->transform().SetParent(&transform(), false);
    quad->AddComponent<engine::RectTransform>()->Stretch();
    quad_ = quad->AddComponent<engine::Image>();
    apply();
}

void ScreenFade::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

bool ScreenFade::ChangeScene(const std::string& scene, float fadeOutSeconds, float fadeInSeconds,
                             engine::Color color) {
    // A request during a running fade is refused and the scene asked for first still loads, so
    // callers should check the result.
    if (phase_ != Phase::Idle) return false;
    scene_ = scene;
    outSeconds_ = fadeOutSeconds;
    inSeconds_ = fadeInSeconds;
    color_ = color;
    alpha_ = 0.f;
    phase_ = Phase::Out;
    apply();
    return true;
}

void ScreenFade::Update() {
    if (phase_ == Phase::Idle) return;
    // Unscaled time keeps the fade moving while the time scale is 0.
    const float dt = engine::Time::unscaledDeltaTime();
    if (phase_ == Phase::Out) {
        // A duration of 0 jumps to full cover without dividing by zero. With 0.5 s, a frame of 0.1
        // s adds 0.2.
        alpha_ = outSeconds_ > 0.f ? std::clamp(alpha_ + dt / outSeconds_, 0.f, 1.f) : 1.f;
        if (alpha_ >= 1.f) {
            engine::SceneManager::LoadScene(scene_);
            phase_ = Phase::In;
        }
    } else {
        alpha_ = inSeconds_ > 0.f ? std::clamp(alpha_ - dt / inSeconds_, 0.f, 1.f) : 0.f;
        if (alpha_ <= 0.f) phase_ = Phase::Idle;
    }
    apply();
}

void ScreenFade::apply() {
    if (!quad_) return;
    engine::Color c = color_;
    // The fade scales the colour's own alpha, so a colour with alpha 0.5 covers the screen by half
    // at most.
    c.a *= alpha_;
    quad_->setColor(c);
    quad_->gameObject().SetActive(phase_ != Phase::Idle);
}

}  // namespace frontend
