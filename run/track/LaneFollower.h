// LaneFollower — keeps a runner's physical parts in the lane its body is in.
//
// The runner's body (the model and its trigger) is eased between the lanes by the runner's own
// behaviour, while the runner object itself stays where it runs. The solid collider the runner
// stands on and the kill probe are children of the runner object; this behaviour copies the body's
// sideways offset onto them after every frame's update, so the floor a runner stands on, the crate
// it runs into and the water it drops into are those of the lane it is seen in.
//
//     auto* follow = runner->AddComponent<LaneFollower>();
//     follow->body = body;
//     follow->parts = {feet, killProbe};
//
// It only ever writes the parts' local x; heights and depths stay as the template set them.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace run::track {

class LaneFollower : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> body;
    std::vector<engine::Ref<engine::GameObject>> parts;

    void LateUpdate() override;
};

}  // namespace run::track
