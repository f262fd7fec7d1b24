// BackgroundJobs — one-time work done on a thread of its own while the main thread sets up.
//
//     engine::BackgroundJobs prefetch(RunContentJobs());   // starts at once
//     ...                                                   // window, sound, first scene
//     // leaving the scope: the job running finishes, the ones not begun are dropped
//
// For content that is made on first use and kept (textures painted from code, say) and that a
// start is sure to need: the jobs make it while the main thread waits on the window system, the
// GL driver and the sound device, and the first use finds it made. The jobs must be safe to run
// beside the main thread's own first use of the same content (its cache locks, or is a function's
// static), and must not touch the engine's scene or subsystems.
#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace engine {

class BackgroundJobs {
  public:
    explicit BackgroundJobs(std::vector<std::function<void()>> jobs);
    ~BackgroundJobs();  // finishes the job running, drops the others, joins
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    // Blocks until every job has run.
    void Wait();
    // How many jobs have run.
    std::size_t done() const { return done_.load(); }
    // Whether the owner is leaving (a long job may check it and end early).
    bool stopping() const { return stop_.load(); }

  private:
    void Run();

    std::vector<std::function<void()>> jobs_;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> done_{0};
    std::thread thread_;
};

}  // namespace engine
