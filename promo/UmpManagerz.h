// UmpManagerz — the advert consent step: personalised adverts or not, asked before any advert.
//
// On the first launch the dialog ("Consent", the last child of the first scene's kept canvas)
// shows before the welcome page and the menu; the controller's hand-over to the menu waits for
// the answer. The answer is kept under its own key (kKey: "personalised" or "non-personalised")
// and can be changed later from the menu's settings panel (Open()). Once an answer is known the
// advert bridge is initialised (admanager::Initialization); until then the bridge shows nothing.
//
// Runs that nobody answers — a headless engine (tests, the headless demo) or a run the bot
// steers (`unattended`, set by the app) — take non-personalised adverts without storing it, so a
// later run with a player still asks.
//
//   if (!consent->AskOrDefault([this] { LoadFirstScene(); })) return;  // asked: wait
//   UmpManagerz::Personalised();   // what the bridge may request
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

class UmpManagerz : public engine::Behaviour {
  public:
    static constexpr const char* kKey = "AdConsent";
    static constexpr const char* kPersonalised = "personalised";
    static constexpr const char* kNonPersonalised = "non-personalised";

    static inline engine::Ref<UmpManagerz> instance;
    static inline bool unattended = false;        // the bot steers this run (set by the app)
    static inline bool defaultedThisRun = false;  // an unattended run took the default
    static inline bool askWhenHeadless = false;   // screenshots and dialog tests ask anyway
    static void ResetClassState() {
        instance.reset();
        unattended = false;
        defaultedThisRun = false;
        askWhenHeadless = false;
    }
    LR_CLASS_STATE(UmpManagerz);

    engine::Ref<engine::GameObject> Dialog;  // the dialog with its shade (shown while asking)
    engine::Ref<engine::GameObject> Board;   // the board that slides in

    // True when adverts may be requested: a stored answer, or an unattended run's default.
    static bool Answered();
    static bool Personalised();
    // True when nobody can answer the dialog in this run (headless engine or the bot).
    static bool Unattended();

    // The start-up step: true when the answer is known (stored, or defaulted now for an
    // unattended run); false when the dialog opened: then `then` runs once, after Choose().
    bool AskOrDefault(std::function<void()> then);
    // Shows the dialog (the first launch, or the settings panel's "Adverts" button).
    void Open();
    // The player's answer: stored, dialog hidden, bridge initialised, and what waited for the
    // first answer continued.
    void Choose(bool personalised);
    void ChoosePersonalised() { Choose(true); }
    void ChooseNonPersonalised() { Choose(false); }
    bool isOpen() const;

    void Awake() override;
    void OnDestroy() override;

    LR_METHODS(UmpManagerz, {"ChoosePersonalised", &UmpManagerz::ChoosePersonalised},
               {"ChooseNonPersonalised", &UmpManagerz::ChooseNonPersonalised})

  private:
    void initialiseBridge() const;
    std::function<void()> then_;
};
