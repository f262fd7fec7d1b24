// RatePopHandler — the rating popup: five stars, then thanks (1 to 3) or the store page (4, 5).
//
// The controller opens it (ShowRatePopUp through promo/PopupLinks.h) while "IsRated" is "false".
// Open() shows the panel with the slide-in and no star filled; StarClick(n) fills the first n stars
// and offers RateBtn for n >= 4, ThankYouBtn otherwise. Either button stores "IsRated" = "true",
// calls the RateSuccessCallBack handlers and closes. Close() releases the controller's pending
// RateSuccessEvent exactly once, so a caller waiting on the rating offer always goes on.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

class RatePopHandler : public engine::Behaviour {
  public:
    using RateSuccessCheck = std::function<void()>;

    static inline engine::Ref<RatePopHandler> instance;
    static inline std::vector<RateSuccessCheck> RateSuccessCallBack;
    static void ResetClassState() {
        instance.reset();
        RateSuccessCallBack.clear();
    }
    LR_CLASS_STATE(RatePopHandler);

    engine::Ref<engine::GameObject> PopUp;
    std::vector<engine::Ref<engine::GameObject>> FillStars;
    engine::Ref<engine::GameObject> RateBtn;
    engine::Ref<engine::GameObject> ThankYouBtn;
    engine::Ref<engine::GameObject> Desc;

    void Open();
    void StarClick(int StarCount);
    void ThankYouClick();
    void RateClick();
    void Close();
    int filledStars() const;

    void Awake() override;
    void OnDestroy() override;

    LR_METHODS(RatePopHandler, {"StarClick", &RatePopHandler::StarClick},
               {"ThankYouClick", &RatePopHandler::ThankYouClick},
               {"RateClick", &RatePopHandler::RateClick}, {"Close", &RatePopHandler::Close})

  private:
    void callSuccessHandlers();
};
