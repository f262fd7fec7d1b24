/*
 * Provides the lane, ground and animator steps as free functions that keep no state of their own.
 * Lanes are indexes 0 to 2 into the runner's positionArray: BuildLaneAnchors fills it and
 * EaseBodyToLane steers toward the entry currentIndex picks, so anchors must be built before
 * easing.
 */
#include "race/detail/ComputerRunner.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "race/RunnerLayers.h"

namespace race::detail {

void BuildLaneAnchors(BasePlayerForMulti& runner, const std::array<float, 3>& laneX) {
    if (!runner.myplayer) return;
    const engine::Vector3 p = runner.myplayer->transform().position();
    // laneX is read at the same index, so positionArray may hold at most three entries.
    for (std::size_t i = 0; i < runner.positionArray.size(); ++i)
        runner.positionArray[i] = {laneX[i], p.y, p.z};
}

void EaseBodyToLane(BasePlayerForMulti& runner, float dt) {
    if (!runner.myplayer) return;
    engine::Transform& body = runner.myplayer->transform();
    engine::Vector3 p = body.position();
    const auto lane = static_cast<std::size_t>(std::clamp(runner.currentIndex, 0, 2));
    // With dt = 0.02 the body covers a tenth of the remaining gap; from dt = 0.2 on, the clamp
    // lands it exactly on the anchor instead of overshooting.
    p.x += (runner.positionArray[lane].x - p.x) * std::clamp(dt * 5.f, 0.f, 1.f);
    body.setPosition(p);
}

bool IsGroundTag(std::string_view tag, bool substring) {
    return substring ? tag.find("Ground") != std::string_view::npos : tag == "Ground";
}

bool GroundBelow(const BasePlayerForMulti& runner, bool substring) {
    if (!runner.myplayer) return false;
    // Only the track's solids count: a coin or a trigger under the body is no floor.
    engine::RaycastHit hit;
    // The ray starts at the body but follows the root's down direction, so a tilted body does not
    // turn it.
    return engine::Physics::Raycast(runner.myplayer->transform().position(),
                                    -runner.transform().up(), hit, kGroundRayLength,
                                    LayerBit(kGroundLayer)) &&
           hit.collider && IsGroundTag(hit.collider->tag(), substring);
}

int RestoreLaneFromX(float x, float bound, int previous) {
    // With bound 1.5, x = 2 gives lane 2, x = -2 lane 0 and x = 0.3 lane 1.
    if (x > bound) return 2;
    if (x < -bound) return 0;
    if (x > -bound && x < bound) return 1;
    return previous;  // exactly on a bound
}

void SetMoveFlags(engine::Animator* anim, bool includeIdle) {
    if (!anim) return;
    for (const char* flag : {"Jump", "LeftTurn", "RightTurn", "Roll", "Dead"})
        anim->SetBool(flag, false);
    if (includeIdle) anim->SetBool("Idle", false);
}

void SetDeadPose(engine::Animator* anim) {
    if (!anim) return;
    anim->SetBool("Dead", true);
    for (const char* flag : {"Jump", "LeftTurn", "RightTurn", "Roll", "Idle"})
        anim->SetBool(flag, false);
}

bool Flag(const engine::Ref<engine::Animator>& anim, const char* name) {
    // A missing animator reads as false.
    return anim && anim->GetBool(name);
}

}  // namespace race::detail
