// SharePopHandler — the share popup: ShareClick() shares the game's link and may pay coins.
//
// Opened by the controller (ShowSharePopUp through promo/PopupLinks.h) while "IsFBShared" is not
// "true". The close button scales in only 2.5 s after the slide-in. ShareClick() stores
// "IsFBShared" = "true", shares through the controller (the link goes to the clipboard with a
// toast on the desktop), pays ShareCoins two seconds later when set, and closes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

class SharePopHandler : public engine::Behaviour {
  public:
    static inline engine::Ref<SharePopHandler> instance;
    static void ResetClassState() { instance.reset(); }
    LR_CLASS_STATE(SharePopHandler);

    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> CloseBtn;
    engine::Ref<engine::GameObject> Desc;

    void Open();
    void ShareClick();
    void Close();

    void Awake() override;
    void OnDestroy() override;

    LR_METHODS(SharePopHandler, {"ShareClick", &SharePopHandler::ShareClick},
               {"Close", &SharePopHandler::Close})
};
