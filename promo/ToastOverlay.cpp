/*
 * Draws one short message on a canvas of its own and hides it when its time runs out. Show() logs
 * the text, obtains the single overlay and passes the message to present(), which starts the
 * countdown that Update() runs down.
 */
#include "promo/ToastOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace promo {

namespace {
constexpr int kOverAdverts = 960;
}

// Tries the cached overlay, then one already in the scene, and creates one last. Without a running
// engine it returns null, and Show() then only logs.
ToastOverlay* ToastOverlay::Instance() {
    if (instance_) return instance_.get();
    if (!engine::Engine::currentOrNull()) return nullptr;
    if (auto* found = engine::FindObjectOfType<ToastOverlay>()) {
        instance_ = found;
        return found;
    }
    instance_ = engine::GameObject::Create("ToastOverlay")->AddComponent<ToastOverlay>();
    return instance_.get();
}

void ToastOverlay::Show(const std::string& message) {
    engine::Debug::Log("Toast: ", message);
    if (ToastOverlay* overlay = Instance()) overlay->present(message);
}

void ToastOverlay::Awake() {
    if (!instance_) instance_ = this;
    engine::DontDestroyOnLoad(&gameObject());
    gameObject().AddComponent<engine::Canvas>()->sortingOrder = kOverAdverts;
    engine::GameObject* box = engine::ui::Box("Toast", &gameObject(), {0.5f, 0}, {0, 120},
                                              {620, 70}, {0.f, 0.f, 0.f, 0.78f});
    // The box must not catch touches, or it would block buttons beneath it.
    box->GetComponent<engine::Image>()->raycastTarget = false;
    text_ = engine::ui::Label("ToastText", box, {0.5f, 0.5f}, {0, 0}, {600, 60}, "", 32)
                ->GetComponent<engine::Text>();
    box_ = box;
    box->SetActive(false);
}

void ToastOverlay::OnDestroy() {
    // Only the registered overlay clears the slot; a duplicate going away leaves it alone.
    if (instance_.get() == this) instance_.reset();
}

void ToastOverlay::present(const std::string& message) {
    if (!text_ || !box_) return;
    text_->text = message;
    box_->SetActive(true);
    // The time restarts rather than adds up: a message arriving with 0.5 s left gets the full 2 s.
    left_ = kSeconds;
}

std::string ToastOverlay::showing() const {
    return box_ && box_->activeSelf() && text_ ? text_->text : std::string();
}

void ToastOverlay::Update() {
    if (left_ <= 0.f) return;
    left_ -= engine::Time::unscaledDeltaTime();
    if (left_ <= 0.f && box_) box_->SetActive(false);
}

}  // namespace promo
