// One-time work on a thread of its own: in order, a failing job does not stop the rest, and
// leaving the scope drops what has not begun.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/BackgroundJobs.h"

using namespace engine;

TEST(BackgroundJobs, RunInOrderPastAFailingJob) {
    std::vector<int> ran;  // written by the jobs' thread only, read after Wait()
    BackgroundJobs jobs({[&ran] { ran.push_back(0); },
                         [] { throw std::runtime_error("disk full"); },
                         [&ran] { ran.push_back(2); }});
    jobs.Wait();
    EXPECT_EQ(ran, (std::vector<int>{0, 2}));
    EXPECT_EQ(jobs.done(), 3u);
}

TEST(BackgroundJobs, LeavingTheScopeFinishesTheRunningJobAndDropsTheRest) {
    std::promise<void> started;
    std::atomic<const BackgroundJobs*> owner{nullptr};
    std::atomic<int> ran{0};
    {
        BackgroundJobs jobs({[&] {
                                 started.set_value();
                                 // Runs until the owner leaves its scope.
                                 while (!owner.load() || !owner.load()->stopping())
                                     std::this_thread::yield();
                                 ++ran;
                             },
                             [&] { ++ran; }});
        owner.store(&jobs);
        started.get_future().wait();
    }
    EXPECT_EQ(ran.load(), 1) << "the job not begun ran after the scope was left";
}
