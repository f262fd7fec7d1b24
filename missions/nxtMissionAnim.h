// nxtMissionAnim — the sweep of the next-mission picture.
//
// While enabled, the picture's material float "_Progress" climbs by 0.01 every 0.01 s to 0.95;
// a second later "_ProgressRev" climbs by 0.02 every 0.01 s to 0.8, and the sweep rests. Disabling
// the object cancels both and puts `val` back at 0, so the next showing starts afresh.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class MeshRenderer;
}

class nxtMissionAnim : public engine::Behaviour {
  public:
    // Where each sweep ends.
    static constexpr float kProgressEnd = 0.95f, kReverseEnd = 0.8f;

    engine::Ref<engine::MeshRenderer> _thisRenderer;
    float val = 0;
    int tempNum = 0;  // not used

    void progressStep();
    void startReverse();
    void reverseStep();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    LR_METHODS(nxtMissionAnim, {"progressStep", &nxtMissionAnim::progressStep},
               {"startReverse", &nxtMissionAnim::startReverse},
               {"reverseStep", &nxtMissionAnim::reverseStep})

  private:
    void setFloat(const char* property);
};
