// BasePlayerForMulti — what every runner on the track shares: the player's runner, the AI runner
// and the opponent runner all derive from it.
//
// A runner is a root object carrying the rigid body (and this behaviour) with the visible body as
// the child `myplayer`. The base fixes:
//   - the lane index `currentIndex` (0 left, 1 middle, 2 right) and the lane anchors
//   `positionArray`,
//     which each runner fills when it starts (only x is used: the body eases toward it);
//   - `StopRun`: while true the runner's per-frame motion is skipped;
//   - the four moves `RightTurn`, `LeftTurn`, `Jump`, `Roll` as virtual slots (the base does
//   nothing,
//     every runner kind overrides all four);
//   - the move codes: one ASCII digit addresses a move to a runner ("1" LeftTurn, "2" RightTurn,
//     "3" Jump, "4" Roll), the form in which a racer's move travels to the other racers;
//   - the three animation resets all runners share (`runAnimation`, `idleAnimation`,
//   `finishGameNew`).
//
// Derived runners that override Awake must call BasePlayerForMulti::Awake() first. The base has no
// per-frame work of its own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class BasePlayerForMulti : public engine::Behaviour {
  public:
    // The one-byte move codes (the ASCII digits "1" .. "4").
    enum class MoveCode : std::uint8_t { LeftTurn = '1', RightTurn = '2', Jump = '3', Roll = '4' };

    // --- Fields, in declared order ---
    // While true the runner does not advance. A runner made in code starts halted.
    bool StopRun = true;
    // Current lane: 0 left, 1 middle, 2 right. Every runner sets it to 1 when it starts.
    int currentIndex = 1;
    // This runner itself, set when created.
    engine::Ref<BasePlayerForMulti> mee;
    // Carries the bools "Idle", "Jump", "LeftTurn", "RightTurn", "Roll", "Dead" (and "Fly").
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> mytt;           // kept for the scenes; no behaviour reads it
    engine::Ref<engine::GameObject> myttpic;        // marker picture, hidden when created
    engine::Ref<engine::GameObject> boosterRocket;  // optional booster flame, hidden when created
    std::string helloWorld;                         // kept for the scenes; no behaviour reads it
    // Lane anchor points, index = lane. Only x is used.
    std::array<engine::Vector3, 3> positionArray{};
    // The visible body (child of the runner root): lane changes move it, ground rays start from it.
    engine::Ref<engine::GameObject> myplayer;
    // Falls since the runner was made: the race's ranking and report show them.
    int raceFalls = 0;
    // Told of every move made through PerformMove (the player's swipes): the ghost recorder
    // listens here. Empty by default.
    std::function<void(MoveCode)> moveObserver;

    // --- The four moves (slot order RightTurn, LeftTurn, Jump, Roll) ---
    virtual void RightTurn() {}
    virtual void LeftTurn() {}
    virtual void Jump() {}
    virtual void Roll() {}

    // --- Move codes ---
    // The move a code byte names, or nothing for any other byte.
    static std::optional<MoveCode> MoveCodeFromByte(std::uint8_t byte);
    // The code byte of a move.
    static std::uint8_t ToByte(MoveCode code) { return static_cast<std::uint8_t>(code); }
    // The value 1..4 of a move's digit (what the player runner keeps in `inuputNumber`).
    static int DigitValue(MoveCode code) { return ToByte(code) - '0'; }
    // Calls the move the code names through the virtual slots.
    void PerformMove(MoveCode code);
    // Reads the first byte of a move message and performs it. Returns false (doing nothing) for an
    // empty message or an unknown first byte.
    bool ApplyMoveMessage(std::span<const std::uint8_t> message);

    // --- Shared animation resets (not virtual) ---
    // All move and state bools false: the run cycle shows.
    void runAnimation();
    // "Idle" true, the other bools false.
    void idleAnimation();
    // The runner's finish: idle pose, the track's light turned to (150, 0, 0), halted, and taken
    // out of physics (velocity zeroed, rigid body destroyed) when it has a rigid body.
    void finishGameNew();

    void Awake() override;

  private:
    void setAnimationBools(bool idle);
};
