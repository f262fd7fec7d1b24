// MoreGamesHandler — the more-games strip of the result pages: one promoted game per opening.
//
// CreateMGList(count) hands the entries their pictures (from `AdManager::MgImgList`) and sets how
// many take turns; each Open() shows the entry after the one shown last ("LastShownMGIndex",
// wrapping to 0 at the count). Nothing opens while the controller has no picture. A click opens
// the entry's link. The strip belongs to the page it opened on: a scene load closes it.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

class MoreGamesHandler : public engine::Behaviour {
  public:
    static inline engine::Ref<MoreGamesHandler> instance;
    static void ResetClassState() { instance.reset(); }
    LR_CLASS_STATE(MoreGamesHandler);

    std::vector<engine::Ref<engine::GameObject>> MGList;  // entries (each with a RawImage in it)
    bool IsCreatedMGList = false;
    int MgListCount = 0;

    void CreateMGList(int count);
    void Open();
    void SetMGList();
    void MGBtnClick(int index);
    void Close();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    LR_METHODS(MoreGamesHandler, {"Close", &MoreGamesHandler::Close},
               {"MGBtnClick", &MoreGamesHandler::MGBtnClick})

  private:
    int sceneListener_ = 0;
};
