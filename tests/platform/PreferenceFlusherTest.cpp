/*
 * Tests when PreferenceFlusher saves, using files that only count and a clock that the test sets,
 * so no real time has to pass. At the end of a frame the flusher looks for unsaved changes and
 * saves once a delay has run since it first saw them; a failed save waits longer before the next
 * try. Leaving a scene or calling FlushNow skips the wait.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/PreferenceFlusher.h"

namespace {

using platform::PreferenceFlusher;
using namespace std::chrono_literals;

// Records its saves; fails them while `failing` holds.
struct FakeFile final : platform::Flushable {
    bool dirty = false;
    bool failing = false;
    int saves = 0;
    bool hasUnsavedChanges() const override { return dirty; }
    bool Save() override {
        // Counts attempts, failed ones included; a failure leaves dirty set, so the flusher still
        // sees a change to save.
        ++saves;
        if (failing) return false;
        dirty = false;
        return true;
    }
};

struct FakeClock {
    PreferenceFlusher::Clock::time_point now{};
    PreferenceFlusher::Now function() {
        // The returned function points back at this object, so the clock must outlive the flusher
        // and stay where it is.
        return [this] { return now; };
    }
};

// One frame at `ms` milliseconds after the start.
void FrameAt(PreferenceFlusher& flusher, FakeClock& clock, int ms) {
    clock.now = PreferenceFlusher::Clock::time_point{} + std::chrono::milliseconds(ms);
    flusher.OnEndOfFrame();
}

TEST(PlatformPreferenceFlusher, AChangeReachesTheDiskWithinTheDelayAndABurstCostsOneSave) {
    FakeFile file;
    FakeClock clock;
    PreferenceFlusher flusher(file, clock.function());
    FrameAt(flusher, clock, 0);
    EXPECT_EQ(file.saves, 0);  // nothing changed

    file.dirty = true;  // a burst of writes, one every frame
    // With a delay of 500 ms the last frame here is at 596, four short of the due time. The delay
    // counts from the first sight of the change, and later writes do not push it back.
    for (int ms = 100; ms < 100 + PreferenceFlusher::kFlushDelay.count(); ms += 16)
        FrameAt(flusher, clock, ms);
    EXPECT_EQ(file.saves, 0);
    FrameAt(flusher, clock, 100 + PreferenceFlusher::kFlushDelay.count());
    EXPECT_EQ(file.saves, 1);
    EXPECT_FALSE(file.dirty);

    // A steady stream of changes still reaches the disk every delay.
    int ms = 700;
    for (int frame = 0; frame < 200; ++frame, ms += 16) {
        file.dirty = true;
        FrameAt(flusher, clock, ms);
    }
    // 200 frames of 16 ms make 3200 ms, and 3200 / 500 gives 6. The burst's save is taken off the
    // count, and the tolerance covers where the frames fall against the delay.
    const int expected = 200 * 16 / PreferenceFlusher::kFlushDelay.count();
    EXPECT_NEAR(file.saves - 1, expected, 1);
}

TEST(PlatformPreferenceFlusher, AFailedSaveIsRetriedAfterAPauseNotEveryFrame) {
    FakeFile file;
    FakeClock clock;
    PreferenceFlusher flusher(file, clock.function());
    file.dirty = true;
    file.failing = true;
    for (int ms = 0; ms <= 3000; ms += 10) FrameAt(flusher, clock, ms);
    // Due at 500 ms, then every retry delay: 500, 1500, 2500.
    EXPECT_EQ(file.saves, 3);
    file.failing = false;
    // The try at 2500 failed, so the next comes at 3500; it succeeds, and with nothing left to
    // save the count stays at 4.
    for (int ms = 3000; ms <= 4000; ms += 10) FrameAt(flusher, clock, ms);
    EXPECT_EQ(file.saves, 4);
    EXPECT_FALSE(file.dirty);
}

TEST(PlatformPreferenceFlusher, LeavingASceneOrFlushingNowSavesEveryChangedFileAtOnce) {
    FakeFile prefs, save, clean;
    FakeClock clock;
    PreferenceFlusher flusher(prefs, clock.function());
    flusher.Add(save);
    flusher.Add(clean);
    prefs.dirty = save.dirty = true;
    flusher.OnSceneUnloading();
    EXPECT_EQ(prefs.saves, 1);
    EXPECT_EQ(save.saves, 1);
    EXPECT_EQ(clean.saves, 0);

    save.dirty = true;
    save.failing = true;
    // One failing file makes the whole result false, and the next call tries it again at once,
    // without the retry pause.
    EXPECT_FALSE(flusher.FlushNow());
    save.failing = false;
    EXPECT_TRUE(flusher.FlushNow());
    EXPECT_FALSE(save.dirty);
}

}  // namespace
