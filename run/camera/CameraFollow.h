// CameraFollow — a simple follow camera with a short shake.
//
// After all frame updates it keeps `height` above and `distance` behind its target along z, easing
// sideways and vertically (5 per second) while z follows exactly, and holds a fixed pitch `angle`.
// While the target is behind the origin (z < 0) it waits centred on x = 0 at z = `distance`.
// `ActiveShake` jitters the camera sideways for 0.2 s; `Reset` puts it back at its rest pose.
// The class-level `instace` is the live follow camera.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

class CameraFollow : public engine::Behaviour {
  public:
    static inline engine::Ref<CameraFollow> instace;
    static void ResetClassState() { instace.reset(); }
    LR_CLASS_STATE(CameraFollow);

    engine::Ref<engine::GameObject> target;
    float height = 2.5f;
    float angle = 15.f;  // pitch in degrees
    float distance = -4.f;
    engine::Vector3 posCamera{0, 0, 0};
    engine::Vector3 angleCam{0, 0, 0};
    bool shake = false;

    void Reset();
    void ActiveShake();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    LR_METHODS(CameraFollow, {"Reset", &CameraFollow::Reset},
               {"ActiveShake", &CameraFollow::ActiveShake})

  private:
    engine::Coroutine shakeRoutine();
    void setPitch();

    engine::CoroutineId shakeId_ = 0;
};
