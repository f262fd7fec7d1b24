// WelcomePageHandler — the welcome page that the first start shows before the menu.
//
// The page accepts itself when it is first created: it stores "IsGotWelcomeGift" = "true" and
// closes, and closing hands the start-up on to the menu (AdManager::LoadFirstScene). So the first
// start goes on to the menu at once and later starts never open the page. Open() shows it with the
// popup slide-in; claimBtnClick() credits the controller's welcome gift through the promotion coin
// rewards (IAPCallbacksHandler::AddCoins), once.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

class WelcomePageHandler : public engine::Behaviour {
  public:
    static inline engine::Ref<WelcomePageHandler> instance;
    static void ResetClassState() { instance.reset(); }
    LR_CLASS_STATE(WelcomePageHandler);

    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> ClaimBtn;
    engine::Ref<engine::GameObject> Desc;
    int WelcomeGiftReward = 0;  // coins of the gift when there is no controller

    void Open();
    void Close();
    void Acceptbuttonclicked();
    void claimBtnClick();
    void Closeappclicked();
    void Termsbuttonclicked() {}
    void Privacypolicyclicked();

    void Awake() override;
    void OnDestroy() override;

    LR_METHODS(WelcomePageHandler, {"Close", &WelcomePageHandler::Close},
               {"claimBtnClick", &WelcomePageHandler::claimBtnClick})
};
