/*
 * Remembers one popup that hides itself on waking, fills its two texts in Open() and hides again
 * through Close() or FeedBackNow(); of those two, Close() alone also hides the back blocker.
 */
#include "frontend/popups/FeedBackPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "promo/PopupLinks.h"
#include "promo/PopupMotion.h"

FeedBackPopup* FeedBackPopup::Instance() {
    if (_instance) return _instance.get();
    return engine::FindObjectOfType<FeedBackPopup>();
}

void FeedBackPopup::Awake() {
    _instance = this;
    gameObject().SetActive(false);
}

void FeedBackPopup::OnDestroy() {
    // A popup destroyed after another one took over the reference must not clear it, hence the
    // identity test.
    if (_instance.get() == this) _instance.reset();
}

void FeedBackPopup::Open(const std::string& headlines, const std::string& _description) {
    promo::SetText(HeadLine.get(), headlines);
    promo::SetText(Description.get(), _description);
    gameObject().SetActive(true);
}

void FeedBackPopup::Close() {
    promo::HideResultBackBlocker();
    gameObject().SetActive(false);
}

void FeedBackPopup::FeedBackNow() {
    engine::Debug::Log("FeedBack................", promo::TextOf(feedBackText.get()));
    gameObject().SetActive(false);
}
