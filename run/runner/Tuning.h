// Tuning — the numbers the player's runner plays by, in one place.
//
// Units: lengths in world units (a lane is 11 wide), times in seconds of scaled game time, forces
// in the physics engine's default force mode (the velocity changes by force x fixed step / mass at
// the next step; the character template's mass turns them into the jump heights in
// scenes/run/Characters.h), volumes 0..1 of a source's full volume.
//
// Pure rules that read these (the swipe threshold, the gravity ramp, the lane easing) live in
// run/runner/RunnerRules.h; the pickups' rules in run/PickupRules.h.
#pragma once

#include "engine/core/Math.h"

namespace run::runner::tuning {

// --- Moves ---
inline constexpr float kHopForce = 20000.f;       // the small upward kick of a lane change on foot
inline constexpr float kJumpForce = 36000.f;      // a jump
inline constexpr float kSlamForce = 30000.f;      // a roll in the air pushes back down this hard
inline constexpr float kSpringForce = 50000.f;    // a spring's launch
inline constexpr float kLaneMoveFlagTime = 0.2f;  // a lane change's pose shows this long (s)
inline constexpr float kJumpFlagTime = 0.6f;      // a jump counts as a jump this long (s)
inline constexpr float kRollTime = 0.8f;          // a roll on foot lasts this long (s)
inline constexpr float kSpringWindow = 0.6f;      // a spring launch counts as a jump this long (s)
inline constexpr float kRunStartDelay = 2.f;      // from the runner's start to its first stride (s)
inline constexpr float kPoseClearTime = 0.1f;     // a restore or a booster's end clears poses (s)

// --- Tilt steering (in the water slide) ---
inline constexpr float kTiltBound = 8.f;        // the runner object's |local x| limit
inline constexpr float kTiltReturnRate = 0.5f;  // share per second of the overshoot taken back

// --- Ground and falling ---
// On foot the body's pivot, where the ground ray starts, stands kBodyPivotHeight above the road,
// so the ray's tip reaches just under the road: the runner counts as grounded only while its feet
// are within 0.2 of the ground, and a jump (3.3 high) is off the ground for all but a frame or two
// at each end. The character hangs its figure, its triggers and its probes that far below the
// pivot (scenes/run/Characters.cpp).
inline constexpr float kGroundRayLength = 4.f;   // from the body down
inline constexpr float kBodyPivotHeight = 3.8f;  // above the road, on foot
inline constexpr float kFallDepth = -600.f;    // below this the runner has left the track for good
inline constexpr float kFallDelay = 0.1f;      // from the fall's cause to the death (s)
inline constexpr float kDeathPush = 30000.f;   // backwards, as the runner dies
inline constexpr float kHaltedDamping = 12.f;  // per second: the knock-back stops within ~2 units

// --- Restore and restart ---
// The body's local y on foot: the runner object stands 3.5 above the road (the bottom of its feet
// lies 3.5 below it), the body's pivot kBodyPivotHeight above the road.
inline constexpr float kRestingBodyY = 0.3f;
// A restore puts the body back in its place under the runner object, at its height on foot.
inline constexpr engine::Vector3 kBodyRestoreLocal{0, kRestingBodyY, 3};
inline constexpr float kRestoreAhead = 20.f;    // restore this far past a changeover trigger
inline constexpr float kChangerRearm = 2.f;     // a changeover trigger counts again after this (s)
inline constexpr float kRestoreCameraUp = 5.f;  // the camera's glide target above the runner ...
inline constexpr float kRestoreCameraBack = 30.f;  // ... and behind it
inline constexpr float kRestoreCameraGlide = 3.f;  // the glide's time (s)
inline constexpr float kCountdownWait = 0.5f;      // "Wait" shows this long (s) ...
inline constexpr float kCountdownStep = 1.f;       // ... then "3", "2", "1" this long each ...
inline constexpr float kCountdownGo = 1.2f;        // ... then "GO" this long
inline constexpr float kPopupAnimSpeed = 0.1f;     // animation speed while a mission popup shows

// --- Pickups ---
inline constexpr float kPushBack = 200.f;     // collected pickups and used water triggers move back
inline constexpr float kCoinComeBack = 0.5f;  // a collected coin shows again after this (s)
inline constexpr float kCoinVolume = 0.1f;    // coin sound players play this softly
inline constexpr float kEffectVolume = 0.6f;  // the runner's own effect sounds

// --- Water ---
inline constexpr float kSwimSpeed = 40.f;       // forward speed in water (units/s)
inline constexpr float kSwimSettleTime = 2.f;   // the body's drop onto the water (s)
inline constexpr int kWaterSlideSegment = 15;   // the track repeats the water park's slide segment
inline constexpr float kSlideRollClear = 0.2f;  // the slide's roll pose ends this long after it (s)
inline constexpr float kJumpSoundVolume = 90.f;  // the sound service's volume after a jump, percent
// The body's local y as it swims.
inline constexpr float kSwimBodyY = kRestingBodyY + 2.5f;

// --- Power-ups ---
inline constexpr float kShieldSeconds = 5.f;    // the revive shield (s)
inline constexpr float kMagnetSeconds = 8.f;    // one magnet (s)
inline constexpr float kDoublerSeconds = 10.f;  // one coin doubler (s)
inline constexpr float kBoosterLift = 40.f;     // the runner object rises this much into the flight
inline constexpr float kFlyingBodyY = kRestingBodyY + 5.5f;  // the body's local y in flight
inline constexpr float kBodyLiftTime = 2.f;                  // the body's rise into flight (s) ...
inline constexpr float kBodyDropTime = 0.5f;                 // ... and its drop after it (s)
// Flight coin rows rise to meet the flying runner and settle after the flight (local y, s).
inline constexpr float kFlightCoinsUp = 50.f;
inline constexpr float kFlightCoinsDown = 5.f;
inline constexpr float kFlightCoinsTime = 0.5f;
inline constexpr float kBoosterMusicPitch = 1.3f;  // the music's pitch during a booster
inline constexpr float kBoosterSpeedFactor = 2.f;  // forward speed during a booster, x

}  // namespace run::runner::tuning
