// ExitPopHandler — the exit confirmation on the back key (Escape, the pad's B).
//
// Each back-key press asks for a paced interstitial, then toggles the exit panel: the first press
// shows `ExitInNoNet` with the slide-in and the two buttons springing in (yes after 0.4 s, no
// after 0.5 s), the second hides it. The key goes to others first: while another popup of the
// controller's registry shows, the press closes that popup instead; on a page whose back button
// takes the key (the focus ring presses it), or while the advert consent asks, the panel stays
// shut. While the panel shows, the game is paused (time scale 0) and its motions play on real
// time; hiding it restores the time scale.
// YesClick() saves the stored progress and quits the game cleanly; NoClick() hides the panel.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

class ExitPopHandler : public engine::Behaviour {
  public:
    static inline engine::Ref<ExitPopHandler> instance;
    static void ResetClassState() { instance.reset(); }
    LR_CLASS_STATE(ExitPopHandler);

    engine::Ref<engine::GameObject> ExitInNoNet;
    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> YesBtn;
    engine::Ref<engine::GameObject> NoBtn;
    bool isNativeExtiOpened = false;

    // One back-key press (Update calls it when the key went down this frame).
    void BackPressed();
    void NoClick();
    void YesClick();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    LR_METHODS(ExitPopHandler, {"NoClick", &ExitPopHandler::NoClick},
               {"YesClick", &ExitPopHandler::YesClick})

  private:
    void show();
    void hide();
    bool closeTopPopup();
    float pausedScale_ = 1.f;
};
