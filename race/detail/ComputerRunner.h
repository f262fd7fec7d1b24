// ComputerRunner — the steps the AI runner and the opponent runner share (private to race/).
//
//   BuildLaneAnchors(r, xs)            positionArray from the lane xs and the body's y and z
//   EaseBodyToLane(r, dt)              the body's x eases by min(5 dt, 1) toward its lane's anchor
//   GroundBelow(r, substring)          the body's ground ray (length 4, down the root) hits
//   "Ground" RestoreLaneFromX(x, bound, prev)   a start point's lane: > bound 2, inside 1, < -bound
//   0 SetMoveFlags(anim, idle)           "Jump", "LeftTurn", "RightTurn", "Roll", "Dead" (and
//                                      "Idle" when asked) all false
//   SetDeadPose(anim)                  "Dead" true, the move flags and "Idle" false
#pragma once

#include <array>
#include <string_view>

#include "engine/anim/Animator.h"
#include "race/BasePlayerForMulti.h"

namespace race::detail {

inline constexpr float kGroundRayLength = 4.f;   // from the body down
inline constexpr float kDeathPush = 30000.f;     // backwards, as a computer runner dies
inline constexpr float kSlamForce = 30000.f;     // a roll in the air pushes back down this hard
inline constexpr float kTurnFlagTime = 0.2f;     // a lane change's pose (s)
inline constexpr float kJumpFlagTime = 0.6f;     // a jump's pose (s)
inline constexpr float kRollTime = 0.8f;         // a roll on foot (s)
inline constexpr float kRestartFlagTime = 0.1f;  // poses cleared after a restart (s)
inline constexpr float kFallDelay = 0.1f;        // from dropping below the fall height to the fall
inline constexpr float kCameraDownDelay = 1.5f;  // "camNormalTrigger" to the camera's ground view

void BuildLaneAnchors(BasePlayerForMulti& runner, const std::array<float, 3>& laneX);
void EaseBodyToLane(BasePlayerForMulti& runner, float dt);
bool GroundBelow(const BasePlayerForMulti& runner, bool substring);
bool IsGroundTag(std::string_view tag, bool substring);
int RestoreLaneFromX(float x, float bound, int previous);
void SetMoveFlags(engine::Animator* anim, bool includeIdle);
void SetDeadPose(engine::Animator* anim);
bool Flag(const engine::Ref<engine::Animator>& anim, const char* name);

}  // namespace race::detail
