#include "RaceTestSupport.h"

namespace {

using racetest::RaceFixture;

class RunnerBase : public RaceFixture {};

bool onlyIdle(const engine::Animator& a, bool idle) {
    bool othersClear = true;
    for (const char* name : {"Jump", "LeftTurn", "RightTurn", "Roll", "Dead"})
        othersClear = othersClear && !a.GetBool(name);
    return othersClear && a.GetBool("Idle") == idle;
}

TEST_F(RunnerBase, CreationHidesMarkersAndPublishesItself) {
    auto* root = engine::GameObject::Create("Runner");
    auto* marker = engine::GameObject::Create("Marker");
    auto* flame = engine::GameObject::Create("Flame");
    root->SetActive(false);  // wire the scene references before the runner is created
    auto* runner = root->AddComponent<BasePlayerForMulti>();
    runner->myttpic = marker;
    runner->boosterRocket = flame;
    root->SetActive(true);

    EXPECT_EQ(runner->mee.get(), runner);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_TRUE(runner->StopRun);  // a runner made in code starts halted
    EXPECT_EQ(runner->currentIndex, 1);
}

TEST_F(RunnerBase, AnimationResets) {
    auto* root = engine::GameObject::Create("Runner");
    auto* runner = root->AddComponent<BasePlayerForMulti>();
    auto* anim = root->AddComponent<engine::Animator>();
    runner->anim = anim;
    for (const char* name : {"Idle", "Jump", "LeftTurn", "RightTurn", "Roll", "Dead"})
        anim->SetBool(name, true);

    runner->runAnimation();
    EXPECT_TRUE(onlyIdle(*anim, false));
    anim->SetBool("Roll", true);
    runner->idleAnimation();
    EXPECT_TRUE(onlyIdle(*anim, true));
}

TEST_F(RunnerBase, FinishWithoutRigidBodyStillStopsAndIdles) {
    auto* root = engine::GameObject::Create("Runner");
    auto* runner = root->AddComponent<BasePlayerForMulti>();
    auto* anim = root->AddComponent<engine::Animator>();
    runner->anim = anim;
    runner->StopRun = false;
    anim->SetBool("Jump", true);

    runner->finishGameNew();
    EXPECT_TRUE(runner->StopRun);
    EXPECT_TRUE(onlyIdle(*anim, true));
}

TEST_F(RunnerBase, AnimationResetsWithoutAnimatorAreHarmless) {
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<BasePlayerForMulti>();
    runner->runAnimation();
    runner->idleAnimation();
    runner->finishGameNew();
    EXPECT_TRUE(runner->StopRun);
}

}  // namespace
