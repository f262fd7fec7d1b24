// Frame times: the distribution's arithmetic, the file they are kept in, and the pacer's deadlines.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePacer.h"
#include "engine/core/FrameStats.h"
#include "engine/core/FrameTimes.h"
#include "tests/platform/TempFolder.h"

using namespace engine;

TEST(FrameStats, PercentilesAreNearestRankOfTheSortedFrames) {
    // 1 .. 1000 ms, shuffled by a stride so the input is not sorted.
    std::vector<double> ms;
    for (int i = 0; i < 1000; ++i) ms.push_back(double((i * 387) % 1000 + 1));
    const FrameDistribution d = Distribute(ms);
    EXPECT_EQ(d.count, 1000u);
    EXPECT_EQ(d.min, 1);
    EXPECT_EQ(d.median, 500);
    EXPECT_EQ(d.p90, 900);
    EXPECT_EQ(d.p99, 990);
    EXPECT_EQ(d.p999, 999);
    EXPECT_EQ(d.max, 1000);
    EXPECT_DOUBLE_EQ(d.mean, 500.5);

    // Few frames: every percentile is a frame that happened, p99.9 of ten is the worst.
    const FrameDistribution few = Distribute({16, 17, 15, 40, 16, 16, 18, 16, 16, 16});
    EXPECT_EQ(few.median, 16);
    EXPECT_EQ(few.p90, 18);
    EXPECT_EQ(few.p999, 40);
    const FrameDistribution none = Distribute({});
    EXPECT_EQ(none.count, 0u);
    EXPECT_EQ(none.max, 0);
}

TEST(FrameStats, OverCountsAreStrictlyAboveTheBudget) {
    struct Case {
        std::vector<double> ms;
        std::size_t over16_7, over33;
    };
    const std::vector<Case> cases = {
        {{16.7, 33.0}, 1, 0},         // exactly on a bound keeps that budget
        {{16.71, 33.01, 100}, 3, 2},  // just over
        {{5, 8, 16.69}, 0, 0},        // all within one frame
        {{40, 40, 40, 1}, 3, 3},      // repeats all count
    };
    for (const Case& c : cases) {
        const FrameDistribution d = Distribute(c.ms);
        EXPECT_EQ(d.over16_7, c.over16_7) << ::testing::PrintToString(c.ms);
        EXPECT_EQ(d.over33, c.over33) << ::testing::PrintToString(c.ms);
    }
}

TEST(FrameStats, FramesPerSecondIsTheCountOverTheShownTime) {
    EXPECT_NEAR(FramesPerSecond(std::vector<double>(60, 1000.0 / 60)), 60.0, 1e-9);
    // One hitch of 100 ms among 59 frames of 15 ms: 60 frames in 0.985 s.
    std::vector<double> hitch(59, 15.0);
    hitch.push_back(100.0);
    EXPECT_NEAR(FramesPerSecond(hitch), 60 / 0.985, 1e-9);
    EXPECT_EQ(FramesPerSecond({}), 0.0);
}

TEST(FrameTimeLog, WritesFramesThatReadBackAsTheyWere) {
    const platformtest::TempFolder folder;
    const std::string path = (folder / "ft.txt").string();
    FrameTimeLog log;
    std::string error;
    ASSERT_TRUE(log.Open(path, error)) << error;
    const std::vector<FrameTime> frames = {{6.25, 4.5, 16.667}, {40.125, 12, 41}, {0.001, 0, 0}};
    for (const FrameTime& f : frames) log.Add(f);
    EXPECT_EQ(log.count(), 3u);
    ASSERT_TRUE(log.Close(error)) << error;

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().rfind("# work_ms cpu_ms interval_ms\n", 0), 0u) << text.str();
    std::vector<FrameTime> back;
    ASSERT_TRUE(ReadFrameTimes(text.str(), back, error)) << error;
    ASSERT_EQ(back.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_NEAR(back[i].workMs, frames[i].workMs, 5e-4) << i;
        EXPECT_NEAR(back[i].cpuMs, frames[i].cpuMs, 5e-4) << i;
        EXPECT_NEAR(back[i].intervalMs, frames[i].intervalMs, 5e-4) << i;
    }
}

TEST(FrameTimeLog, AFileThatCannotBeMadeOrFilledIsReported) {
    const platformtest::TempFolder folder;
    FrameTimeLog log;
    std::string error;
    const std::string missing = (folder / "no-such-folder" / "ft.txt").string();
    EXPECT_FALSE(log.Open(missing, error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_FALSE(log.open());

    // A full disk: the buffered lines fail when they go out, and Close says so.
    ASSERT_TRUE(log.Open("/dev/full", error)) << error;
    for (int i = 0; i < 10; ++i) log.Add({1, 1, 16});
    error.clear();
    EXPECT_FALSE(log.Close(error));
    EXPECT_NE(error.find("incomplete"), std::string::npos) << error;
}

TEST(FrameTimeLog, ReadingSkipsCommentsAndNamesTheFirstBadLine) {
    std::vector<FrameTime> frames;
    std::string error;
    ASSERT_TRUE(ReadFrameTimes("# a comment\n\n1 2 3\r\n 4\t5 6 \n", frames, error)) << error;
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].intervalMs, 6);

    for (const char* bad : {"1 2 3\n1 2\n", "1 2 3\nx y z\n", "1 2 3\n1 2 3 4\n"}) {
        EXPECT_FALSE(ReadFrameTimes(bad, frames, error)) << bad;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
}

TEST(FramePacer, FramesAreDueOnePeriodApartAndALateFrameStartsTheCountAgain) {
    using namespace std::chrono;
    using Clock = FramePacer::Clock;
    FramePacer pacer(50);  // 20 ms
    const Clock::time_point t0{};
    // The first frame ends at 5 ms: the next is due a period later.
    EXPECT_EQ(pacer.NextStart(t0 + 5ms), t0 + 25ms);
    // Frames on time keep the cadence, however long their work was; a late wake-up (the frame
    // that started at 27 ms instead of 25) does not move it.
    EXPECT_EQ(pacer.NextStart(t0 + 39ms), t0 + 45ms);
    EXPECT_EQ(pacer.NextStart(t0 + 64ms), t0 + 65ms);
    // A frame that ends past its deadline: the next starts at once, and the deadlines count from
    // there, with no burst of short frames to catch up.
    EXPECT_EQ(pacer.NextStart(t0 + 110ms), t0 + 110ms);
    EXPECT_EQ(pacer.NextStart(t0 + 115ms), t0 + 130ms);
    EXPECT_EQ(FramePacer(0).rate(), 1.0);  // a rate of nothing is held to one frame a second
}

namespace {

// Shows each frame in its OnAfterGUI, then (in the first frame only) works on after the present,
// as a scene load at the end of a frame does. The checks compare with that time itself: the
// frames' own work is microseconds, so a busy machine has the whole of it to spare.
constexpr int kAfterPresentMs = 60;

class PresentsThenWorks : public Subsystem {
  public:
    void OnAfterGUI() override { Engine::current().NoteFramePresented(); }
    void OnEndOfFrame() override {
        if (!worked_) std::this_thread::sleep_for(std::chrono::milliseconds(kAfterPresentMs));
        worked_ = true;
    }

  private:
    bool worked_ = false;
};

}  // namespace

TEST(EngineFrameTimes, AFrameIsShownAtItsPresentAndWorkAfterItCountsInTheNextInterval) {
    Engine engine;
    engine.AddSubsystem<PresentsThenWorks>();
    std::vector<FrameTime> frames;
    engine.SetFrameTimeHook([&](const FrameTime& f) { frames.push_back(f); });
    engine.Run(3);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_LT(frames[0].workMs, kAfterPresentMs) << "the work after the present is not the frame's";
    EXPECT_GE(frames[1].intervalMs, kAfterPresentMs) << "the player waited for it until the next";
    EXPECT_LT(frames[2].intervalMs, kAfterPresentMs);
}
