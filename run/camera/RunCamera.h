// RunCamera — the run camera as the player's runner sees it.
//
// The camera (SmoothFollowCs) follows the runner and reads it every frame; the runner only tells
// the camera three things. So that only the camera knows the runner, the runner talks to this
// interface, which SmoothFollowCs implements:
//
//   RunCamera::Live()        the live run camera, or nullptr (defined with SmoothFollowCs)
//   GlideTo(view, seconds)   the camera object glides to a world position (a restore)
//   LeaveGround()            a ramp was passed: a death now keeps the camera where it is
//   ParkMagnetIcon()         the magnet's icon goes back out of the way (the magnet ended)
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace run {

class RunCamera : public engine::Behaviour {
  public:
    static RunCamera* Live();

    virtual void GlideTo(const engine::Vector3& view, float seconds) = 0;
    virtual void LeaveGround() = 0;
    virtual void ParkMagnetIcon() = 0;
};

}  // namespace run
