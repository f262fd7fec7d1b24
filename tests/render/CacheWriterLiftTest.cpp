// Lifting the GL driver's shader-cache writer threads while the state warm-up runs: which threads
// count as writers, and a writer-named thread at the lowest priority runs at the caller's while a
// lift lives and goes back after (skipped where raising a priority is not allowed).
#include <gtest/gtest.h>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <atomic>
#include <thread>

#include "engine/render/detail/CacheWriterLift.h"

using engine::CacheWriterLift;

namespace {

TEST(CacheWriterLift, KnowsTheDriversWritersByName) {
    EXPECT_TRUE(CacheWriterLift::IsCacheWriter("lanerus:disk$0"));
    EXPECT_TRUE(CacheWriterLift::IsCacheWriter("startup_:disk$1"));
    EXPECT_FALSE(CacheWriterLift::IsCacheWriter("llvmpipe-3"));
    EXPECT_FALSE(CacheWriterLift::IsCacheWriter("lanerush"));
}

#ifdef __linux__
TEST(CacheWriterLift, AWriterRunsAtTheCallersPriorityWhileLifted) {
    std::atomic<int> tid{0};
    std::atomic<bool> done{false};
    std::thread writer([&] {
        ::pthread_setname_np(::pthread_self(), "test:disk$7");
        const sched_param none{};
        ::sched_setscheduler(0, SCHED_BATCH, &none);
        ::setpriority(PRIO_PROCESS, 0, 19);
        tid = static_cast<int>(::syscall(SYS_gettid));
        tid.notify_all();
        while (!done) std::this_thread::yield();
    });
    tid.wait(0);
    const auto nice = [&] { return ::getpriority(PRIO_PROCESS, static_cast<id_t>(tid.load())); };
    const int mine = ::getpriority(PRIO_PROCESS, 0);
    ASSERT_EQ(nice(), 19);
    {
        const CacheWriterLift lift;
        if (lift.lifted() == 0) {
            done = true;
            writer.join();
            GTEST_SKIP() << "raising a thread's priority is not allowed here";
        }
        EXPECT_EQ(nice(), mine);
        EXPECT_EQ(::sched_getscheduler(tid), SCHED_OTHER);
    }
    EXPECT_EQ(nice(), 19) << "put back when the lift ends";
    EXPECT_EQ(::sched_getscheduler(tid), SCHED_BATCH);
    done = true;
    writer.join();
}
#endif

}  // namespace
