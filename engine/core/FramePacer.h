// FramePacer — holds the frames of a windowed game to a rate (the display's, 60 Hz as a rule).
//
//     engine::FramePacer pacer(60);
//     while (playing) { RunFrame(...); pacer.Wait(); }
//
// Without vsync nothing else holds a window's frames back: the game would draw as many as the
// machine allows, taking every core it can from everything else for frames nobody sees, and
// each frame's game time would jitter with its cost. The pacer sleeps until the next frame is due.
// Deadlines, not fixed sleeps: frame n+1 is due one period after frame n was due, so a late
// wake-up is made up by a shorter wait and the rate holds exactly on average. A frame whose work
// ran past its deadline starts the next one at once and the deadlines start again from there:
// the game does not rush a burst of short frames to catch up after a hitch.
#pragma once

#include <chrono>
#include <optional>

namespace engine {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double framesPerSecond);
    double rate() const { return rate_; }

    // When the next frame should start, given that this frame's work ended at `now`.
    Clock::time_point NextStart(Clock::time_point now);
    // Sleeps until NextStart(now).
    void Wait();

  private:
    double rate_;
    Clock::duration period_;
    std::optional<Clock::time_point> due_;  // the start the last frame was given
};

}  // namespace engine
