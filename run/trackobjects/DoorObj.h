// DoorObj — the opener and the closer triggers of a two-leaf door.
//
// The same behaviour sits on two trigger objects under the door; which one it is follows from its
// object's name. The door leaves are the first two children of the trigger's parent.
//   "DOpener": when anything enters, leaf 0 turns to its current z angle - 90 degrees and leaf 1 to
//              its current z angle + 90, each over `TimeToOpen` seconds in local space (the tween
//              library's default ease); with `AutoClose` the door then closes after `CloseDelay`.
//   "DCloser": when anything enters and `AutoClose` is off, the door closes after 0.1 s. A door
//              that closes by itself ignores its closer.
// Closing turns both leaves back to local z angle 0 over 0.5 s.
//
// Placement: a door object in a segment with children, in order: leaf 0, leaf 1 (each pivoted at
// its hinge and closed at local z angle 0; give them trigger colliders tagged "Obstacle" so a
// closed door is a hazard), then the "DOpener" trigger some way before the door and, for a door
// without `AutoClose`, the "DCloser" trigger past it. Set `AutoClose` alike on both triggers'
// behaviours. With the ordinary rotation sense, a leaf lying along -x from a hinge at the right
// verge rises when turned by -90 about z (leaf 0), and one lying along +x from the left verge by
// +90 (leaf 1).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

class DoorObj : public engine::Behaviour {
  public:
    static constexpr float kOpenAngle = 90.f;
    static constexpr float kCloserDelay = 0.1f;
    static constexpr float kCloseSeconds = 0.5f;

    float TimeToOpen = 2.f;  // seconds
    float CloseDelay = 2.f;  // seconds, with AutoClose
    bool AutoClose = false;  // scene

    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void open();
    engine::Coroutine closeAfter(float delay);
    engine::GameObject* leaf(int index) const;
};
