// Memory touched ahead of a scene: the jobs take and write it in slices, and the heap keeps it
// once they hand it back, for the scene to build in; or, at a start, a job on another thread
// writes what the caller took and hands it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/HeapPrefault.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

using engine::HeapPrefault;

TEST(HeapPrefault, TouchesInSlicesAndTheHeapKeepsWhatItTouched) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the heap is glibc's only";
#else
    constexpr std::size_t kBytes = 8 << 20;
    auto jobs = HeapPrefault::Jobs(kBytes, 4);
    ASSERT_EQ(jobs.size(), 5u);  // four slices and the hand-back
    const std::size_t inUse = mallinfo2().uordblks;
    for (int i = 0; i < 4; ++i) jobs[i]();
    EXPECT_GE(mallinfo2().uordblks, inUse + kBytes * 9 / 10) << "taken in slices";
    jobs[4]();
    const auto after = mallinfo2();
    EXPECT_LT(after.uordblks, inUse + (1 << 20)) << "handed back";
    EXPECT_GE(after.fordblks, kBytes * 9 / 10) << "kept by the heap, not given back";
    EXPECT_TRUE(HeapPrefault::Jobs(0, 4).empty());
#endif
}

#if defined(__GLIBC__)
namespace {

// The share of [p, p + bytes)'s whole pages that the system has given the process.
double ResidentShare(const void* p, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = (reinterpret_cast<std::uintptr_t>(p) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(page - 1);
    std::vector<unsigned char> resident((end - first) / page);
    if (mincore(reinterpret_cast<void*>(first), end - first, resident.data()) != 0) return -1;
    return double(std::count_if(resident.begin(), resident.end(),
                                [](unsigned char r) { return r & 1; })) /
           double(resident.size());
}

}  // namespace
#endif

TEST(HeapPrefault, BackgroundJobPopulatesWhatTheCallersNextAllocationsTake) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the heap is glibc's only";
#else
    constexpr std::size_t kBytes = 16 << 20, kTaken = 4 << 20;
    auto job = HeapPrefault::Background(kBytes);
    // Before the job: the blocks are taken, and what the caller takes now is fresh.
    auto before = std::make_unique_for_overwrite<char[]>(kTaken);
    EXPECT_LT(ResidentShare(before.get(), kTaken), 0.1);
    before.reset();
    // The job runs on another thread and hands the blocks back with their pages given.
    std::thread(job).join();
    auto after = std::make_unique_for_overwrite<char[]>(kTaken);
    EXPECT_GT(ResidentShare(after.get(), kTaken), 0.95);
#endif
}
