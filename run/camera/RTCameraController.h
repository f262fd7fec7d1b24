// RTCameraController — scrolls the level-selection map camera with vertical drags.
//
// While `cameraSliderOn`, a held pointer drags the main camera along z (a drag up moves it back by
// `moveOffset` per pixel, eased); a mostly sideways drag is ignored. On release the last drag keeps
// the camera going (inertia `YoutSpeed`), slowing by 10% a frame. The camera's z stays within
// [`Bottomlimit`, `Toplimit`]; touching a limit clears the drag. No scrolling while the level popup
// is fully open. Level tiles accept a tap only while `ydiff` is 0. Writing `cameraSliderOnn`
// switches scrolling on or off and forgets any drag and inertia.
#pragma once

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

namespace engine {
class Transform;
}

class RTCameraController : public engine::Behaviour {
  public:
    static inline engine::Ref<RTCameraController> mee;
    static void ResetClassState() { mee.reset(); }
    LR_CLASS_STATE(RTCameraController);

    float moveOffset = 0.1f;
    bool cameraSliderOn = true;
    float Bottomlimit = 0;
    float Toplimit = 0;
    engine::Ref<engine::GameObject> limitObj;  // marker of the top limit
    float ydiff = 0, xdiff = 0;                // drag of this frame, in pixels
    float XoutSpeed = 0, YoutSpeed = 0;        // inertia after release
    float initx = 0, inity = 0;                // pointer position at the press
    float currentx = 0, currenty = 0;          // pointer position last frame
    bool mouseDown = false;

    // Switches scrolling on or off, forgetting drag and inertia.
    void cameraSliderOnn(bool on);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Transform* cameraTransform() const;
    void moveCameraZ(engine::Transform& cam, float targetZ, float dt);
    void clampToLimits(engine::Transform& cam);
    bool lastDragSideways() const { return std::abs(xdiff) > std::abs(ydiff); }
};
