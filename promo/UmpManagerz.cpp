/*
 * Gets the player's advert consent before the advert bridge is initialised. AskOrDefault() goes
 * straight on when an answer is stored or nobody can be asked; otherwise it opens the dialog and
 * keeps the continuation until Choose() stores the answer.
 */
#include "promo/UmpManagerz.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "platform/PlayerPrefs.h"
#include "promo/AdvertLinks.h"
#include "promo/PopupMotion.h"
#include "promo/admanager.h"

using platform::PlayerPrefs;

namespace {

// Any text other than the two known answers counts as not answered.
bool StoredAnswer() {
    const std::string v = PlayerPrefs::GetString(UmpManagerz::kKey, "");
    return v == UmpManagerz::kPersonalised || v == UmpManagerz::kNonPersonalised;
}

// The constant exists for its initialiser, which registers the query during program start.
[[maybe_unused]] const bool kConsentProvided = promo::ProvideConsentQuery(&UmpManagerz::Answered);

}  // namespace

bool UmpManagerz::Answered() {
    return StoredAnswer() || defaultedThisRun || Unattended();
}

// False also when nothing is stored, so a defaulted run counts as non-personalised.
bool UmpManagerz::Personalised() {
    return PlayerPrefs::GetString(kKey, "") == kPersonalised;
}

bool UmpManagerz::Unattended() {
    const engine::Engine* eng = engine::Engine::currentOrNull();
    return unattended || (eng && eng->config().headless && !askWhenHeadless);
}

void UmpManagerz::Awake() {
    engine::ClaimSingletonIfFree(instance, this);
    promo::SetShown(Dialog.get(), false);
}

void UmpManagerz::OnDestroy() {
    engine::ReleaseSingleton(instance, this);
}

// True means carry on now, and `then` is dropped; false means `then` will run from Choose().
bool UmpManagerz::AskOrDefault(std::function<void()> then) {
    if (StoredAnswer()) {
        initialiseBridge();
        return true;
    }
    if (Unattended()) {
        // Kept in memory only, so a later attended run still asks.
        defaultedThisRun = true;
        engine::Debug::Log("Consent: nobody to ask in this run, non-personalised adverts");
        initialiseBridge();
        return true;
    }
    then_ = std::move(then);
    Open();
    return false;
}

void UmpManagerz::Open() {
    promo::SetShown(Dialog.get(), true);
    promo::SlideIn(Board.get(), true);
}

bool UmpManagerz::isOpen() const {
    return Dialog && Dialog->activeSelf();
}

// The answer is saved before the bridge starts. The continuation is taken out of its member before
// it runs, so it can't run twice.
void UmpManagerz::Choose(bool personalised) {
    PlayerPrefs::SetString(kKey, personalised ? kPersonalised : kNonPersonalised);
    PlayerPrefs::Save();
    promo::SetShown(Dialog.get(), false);
    initialiseBridge();
    // The first launch's hand-over waited for this answer; a later change continues nothing.
    if (auto then = std::exchange(then_, nullptr)) then();
}

void UmpManagerz::initialiseBridge() const {
    if (admanager* bridge = admanager::Instance()) bridge->Initialization();
}
