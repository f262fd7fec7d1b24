// Work handed to a waiting page: after the page's entry, one job per frame, each once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/IdleJobs.h"

using namespace engine;

TEST(IdleJobs, RunOneJobPerFrameAfterTheDelayAndEachOnlyOnce) {
    Engine engine{EngineConfig{}};
    std::vector<int> ran;
    auto* jobs = GameObject::Create("Prefetch")->AddComponent<IdleJobs>();
    jobs->delayFrames = 2;
    // i is copied so each job records its own number; ran is shared by reference, so its size
    // counts the jobs run so far.
    for (int i = 0; i < 3; ++i) jobs->jobs.emplace_back([&ran, i] { ran.push_back(i); });
    std::vector<std::size_t> countAfterFrame;
    for (int f = 0; f < 7; ++f) {
        engine.RunFrame(1.f / 60.f);
        countAfterFrame.push_back(ran.size());
    }
    // A delay of 2 leaves the first two frames empty. Frames three to five then run one job each.
    EXPECT_EQ(countAfterFrame, (std::vector<std::size_t>{0, 0, 1, 2, 3, 3, 3}));
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(jobs->done(), 3u);
}
