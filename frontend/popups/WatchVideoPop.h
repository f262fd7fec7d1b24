// WatchVideoPop — the result page's double-coins prompt. It closes itself when created;
// WatchAndEarnDouble() only logs and closes (no video is shown and nothing is paid).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

class WatchVideoPop : public engine::Behaviour {
  public:
    static inline engine::Ref<WatchVideoPop> Instance;
    static void ResetClassState() { Instance.reset(); }
    LR_CLASS_STATE(WatchVideoPop);

    engine::Ref<engine::GameObject> descriptionTxt;

    void CloseMe();
    void WatchAndEarnDouble();

    void Awake() override;
    void OnDestroy() override;

    LR_METHODS(WatchVideoPop, {"CloseMe", &WatchVideoPop::CloseMe},
               {"Close", &WatchVideoPop::CloseMe},
               {"WatchAndEarnDouble", &WatchVideoPop::WatchAndEarnDouble})
};
