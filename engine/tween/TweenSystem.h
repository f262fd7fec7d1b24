// TweenSystem — the engine subsystem that runs every tween, once per frame after the timed
// routines.
//
// Install it once per Engine:   engine.AddSubsystem<engine::TweenSystem>();
// Game code then uses the Tween facade (Tween.h); the system's own Add/Stop/IsTweening are the same
// operations for code that holds the system.
//
// Timing, per tween:
//   * Clock: the frame's scaled time, or real time for IgnoreTimeScale() tweens, which keep
//     running at time scale 0 while all others stand still.
//   * The first pass after Start() uses no time: a tween started during Update shows its start
//     value in that same frame (before LateUpdate and rendering); a 0 s tween lands in that frame.
//   * Delay: counted down on the tween's clock. A "to" or "by" tween reads its start value on the
//     pass where the delay runs out, and shows it (so a chained tween starts where the previous one
//     ended); a "from" tween jumps to its start value at Start() and waits there.
//   * Each later pass adds the frame time and applies start + (end - start) * ease(elapsed / time).
//     When the time is reached the end value is applied exactly; then the next play begins (a loop
//     carries the leftover time into it, ping-pong plays backwards) or the tween completes.
//   * Newest wins: when a move, scale, rotation, fade or colour tween begins (a "from" tween: at
//     Start()), running tweens of the same property on the same object that share an axis or
//     channel are stopped, so two tweens never fight over one value. Value tweens never conflict.
//   * A tween keeps running while its object is inactive, and ends silently (no callbacks) once
//     its object is destroyed; a colour target whose component is destroyed is dropped.
//
// Callbacks on a pass: the update callbacks, then, on the last pass of the last play, the
// completion function, then the completion method. Callbacks may start and stop tweens, the calling
// one included; tweens they start get their first pass at the end of the same pass.
//
// Calls by name: with a target behaviour the method is called on it through its method table
// (CallByName); without one, on every behaviour of the tween's object, the way
// GameObject::SendMessage delivers. A name nobody knows is logged as an error once per tween, never
// a crash; a destroyed target receives nothing.
//
// Cost: tweens live in one contiguous array of small records (callbacks and colour targets apart);
// the per-frame pass allocates nothing. Starting a tween scans the array once for conflicts.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenDesc.h"

namespace engine {

namespace tween_detail {
struct TweenRecord;
}

class TweenSystem final : public Subsystem {
  public:
    TweenSystem();
    ~TweenSystem() override;

    // The system of the current engine, or nullptr.
    static TweenSystem* Current();

    TweenId Add(TweenDesc desc);
    void Stop(const GameObject* obj);
    bool Stop(TweenId id);
    void StopAll();
    bool IsTweening(const GameObject* obj) const;
    bool IsRunning(TweenId id) const;
    // Tweens not yet ended (running or in their delay).
    std::size_t count() const;

    void OnAfterRoutines(float deltaTime, float unscaledDeltaTime) override;
    // World moves keep their course: their start, end and target move with the world.
    void OnWorldShifted(const Vector3& delta) override;

  private:
    using Record = tween_detail::TweenRecord;

    static Record MakeRecord(TweenDesc& desc, GameObject* obj);

    void advance(Record& r, float deltaTime, float unscaledDeltaTime);
    void begin(Record& r);
    void stopConflicts(const Record& r);
    void joinPending(float deltaTime, float unscaledDeltaTime);
    Record* find(TweenId id);
    const Record* find(TweenId id) const;

    std::vector<Record> records_;
    std::vector<Record> pending_;  // started during a pass; they join it at its end
    TweenId nextId_ = 1;
    bool inPass_ = false;
};

}  // namespace engine
