// RunnerRules — the small numeric rules of the player's runner, kept pure so they can be read and
// tested on their own: swipe recognition, the gravity ramp, lane easing and the restore lanes.
//
//   ClassifySwipe(drag, minimumDrag)   which move a drag since the press makes, if any
//   StepGravityRamp(y)                 one frame of the steepening gravity while running
//   LaneEaseFraction(dt)               the share of the remaining lane gap covered this frame
//   RestoreIndexFromX(x, previous)     the lane a restore point at world x stands for
//   RestoreLaneX(index)                the body's world x after a restore into a lane
//
// The runner itself (PlyerMStright) applies them; nothing here touches the engine.
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace run::runner {

enum class Swipe { Left, Right, Jump, Roll };

// The move a drag (touch position now minus at press, y up) makes. Horizontal when |x| > |y| (a tie
// counts as vertical); a drag must be longer than minimumDrag — exactly minimumDrag is no swipe.
std::optional<Swipe> ClassifySwipe(engine::Vector2 drag, float minimumDrag);

// The swipe threshold for a screen width: width / 30 in integer division.
constexpr float MinimumDragFor(int screenWidth) {
    return static_cast<float>(screenWidth / 30);
}

// While the world gravity's y is above -80 it drops by 1 per frame; from -9.81 that takes 71
// frames and ends at -80.81.
inline constexpr float kGravityFloor = -80.f;
inline constexpr float kRestGravity = -9.81f;  // the world's gravity before a run steepens it
constexpr float StepGravityRamp(float gravityY) {
    return gravityY > kGravityFloor ? gravityY - 1.f : gravityY;
}

// Lanes ease by min(5 dt, 1) of the remaining gap per frame.
constexpr float LaneEaseFraction(float dt) {
    return dt * 5.f < 1.f ? dt * 5.f : 1.f;
}

// World x of a restore point to lane: above 1 -> 2, strictly between -1 and 1 -> 1, below -1 -> 0;
// exactly +1 or -1 keeps the previous lane.
int RestoreIndexFromX(float x, int previous);

// The lane x (run::kLaneX) the body is put at after a restore: 0 -> -11, 2 -> 11, any other -> 0.
float RestoreLaneX(int index);

}  // namespace run::runner
