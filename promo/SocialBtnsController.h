// SocialBtnsController — the follow strip: one button at a time for a service not yet followed.
//
// Each Open() shows the next of Facebook, YouTube, Twitter, Instagram (in that fixed order,
// starting after the one shown last, "ScocialBtnType") whose "...Used" flag is still "false";
// with all four followed it shows none. A press follows (opening the maker's page and paying the
// button's coins 2 s later) and moves the strip on to the next service. The strip starts hidden.
#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

class SocialBtnsController : public engine::Behaviour {
  public:
    static inline engine::Ref<SocialBtnsController> instance;
    static void ResetClassState() { instance.reset(); }
    LR_CLASS_STATE(SocialBtnsController);

    engine::Ref<engine::GameObject> FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn;
    engine::Ref<engine::GameObject> FBCoinsTxt, YoutubeCoinsTxt, TwitterCoinsTxt, InstagramCoinsTxt;
    int FBRewardCoins = 0, YoutubeRewardCoins = 0, TwitterRewardCoins = 0, InstagramRewardCoins = 0;
    int BtnType = 0;
    bool IsFoundPossibility = false;

    void Open();
    void Close();
    void GetBtnDisplay();
    void FacebookBtnClick();
    void YoutubeBtnClick();
    void TwitterBtnClick();
    void InstagramBtnClick();

    void Awake() override;
    void OnDestroy() override;

    LR_METHODS(SocialBtnsController, {"Close", &SocialBtnsController::Close},
               {"FacebookBtnClick", &SocialBtnsController::FacebookBtnClick},
               {"YoutubeBtnClick", &SocialBtnsController::YoutubeBtnClick},
               {"TwitterBtnClick", &SocialBtnsController::TwitterBtnClick},
               {"InstagramBtnClick", &SocialBtnsController::InstagramBtnClick})

  private:
    std::array<engine::GameObject*, 4> buttons() const;
    void hideAll();
};
