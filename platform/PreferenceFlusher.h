// PreferenceFlusher — puts the player's progress on disk soon after it changes, so that a kill at
// any moment loses at most the last second.
//
//   auto& flusher = engine.AddSubsystem<platform::PreferenceFlusher>(store);
//   flusher.Add(saveFile);              // more Flushables: the save file's pending write
//   ...
//   if (!flusher.FlushNow()) report;    // at exit
//
// At the end of every frame it looks at each Flushable: one with unsaved changes is saved once
// those changes have waited kFlushDelay of real time (so a burst of writes costs one flush, and a
// steady stream still reaches the disk every kFlushDelay). A failed save is retried kRetryDelay
// later, not at every frame. Leaving a scene flushes at once. Real time, not game time: a
// headless run plays hundreds of game seconds per real second, and what a kill loses is measured
// on the wall clock. The Flushables must outlive the engine's subsystems.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/Flushable.h"

namespace platform {

class PreferenceFlusher final : public engine::Subsystem {
  public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    static constexpr std::chrono::milliseconds kFlushDelay{500};
    static constexpr std::chrono::milliseconds kRetryDelay{1000};

    explicit PreferenceFlusher(Flushable& first, Now now = &Clock::now);

    void Add(Flushable& more);
    // Saves everything with unsaved changes now. False when any save failed.
    bool FlushNow();

    void OnEndOfFrame() override;
    void OnSceneUnloading() override { FlushNow(); }

  private:
    struct Entry {
        Flushable* target;
        bool waiting = false;
        Clock::time_point due;
    };
    bool save(Entry& entry, Clock::time_point now);

    std::vector<Entry> entries_;
    Now now_;
};

}  // namespace platform
