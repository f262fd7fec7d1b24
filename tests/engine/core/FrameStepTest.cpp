// Frame steps in the timeline: the engine tells a listener each frame's real step, and a script's
// step lines make the frame loop run those steps, so a windowed session replays frame for frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/InputScript.h"

namespace {

struct Timeline final : engine::InputListener {
    engine::Engine* engine = nullptr;
    std::string lines;
    void Heard(const std::string& e) override {
        lines += std::to_string(engine->time().frameCount) + ' ' + e + '\n';
    }
};

// Runs `frames` headless frames with `script` and returns what a listener heard.
std::string Played(const std::string& script, int frames, double& realTime) {
    engine::Engine e;
    auto parsed = std::make_unique<engine::InputScript>();
    std::string error;
    EXPECT_TRUE(parsed->Parse(script, error)) << error;
    e.SetInputScript(std::move(parsed));
    Timeline heard;
    heard.engine = &e;
    e.input().SetListener(&heard);
    e.Run(static_cast<std::uint64_t>(frames));
    e.input().SetListener(nullptr);
    realTime = e.time().realtimeSinceStartup;
    return heard.lines;
}

TEST(EngineFrameStep, StepLinesHoldUntilTheNextAndWhatIsHeardPlaysBackTheSame) {
    // Uneven steps, as a window's frames are; a step holds for the frames after it.
    const std::string script = "0 step 0.0123\n2 step 0.1\n2 swipe left\n3 step 0.0004\n";
    double realTime = 0;
    const std::string heard = Played(script, 5, realTime);
    EXPECT_EQ(heard,
              "0 step 0.0122999996\n1 step 0.0122999996\n2 step 0.100000001\n2 swipe left\n"
              "3 step 0.00039999999\n4 step 0.00039999999\n");
    EXPECT_DOUBLE_EQ(realTime, 2 * double(0.0123f) + double(0.1f) + 2 * double(0.0004f));

    // The heard timeline, played again, gives the same frames and the same timeline.
    double again = 0;
    EXPECT_EQ(Played(heard, 5, again), heard);
    EXPECT_EQ(again, realTime);
}

TEST(EngineFrameStep, WithoutStepLinesHeadlessFramesKeepTheFixedStep) {
    double realTime = 0;
    const std::string heard = Played("1 swipe up\n", 3, realTime);
    EXPECT_EQ(heard, "0 step 0.0166666675\n1 step 0.0166666675\n1 swipe up\n2 step 0.0166666675\n");
    EXPECT_DOUBLE_EQ(realTime, 3 * double(1.f / 60.f));
}

}  // namespace
