// Memory touched ahead of a scene: the jobs take and write it in slices, and the heap keeps it
// once they hand it back, for the scene to build in.
#include <gtest/gtest.h>

#include "engine/core/HeapPrefault.h"

#if defined(__GLIBC__)
#include <malloc.h>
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
