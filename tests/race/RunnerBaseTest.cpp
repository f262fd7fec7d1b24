/*
 * Checks how a runner halts, idles and leaves the physics world, on bare objects that carry only
 * the components a case needs. runAnimation and idleAnimation both clear the action flags and
 * differ in how they leave Idle. finishGameNew sets StopRun, takes on the idle pose and, if there
 * is a rigid body, stops it at once and has it removed at the end of the frame. It also turns the
 * light it reaches through the class-level LoopTrackCs::looptrackCs, which the test using it must
 * set and reset.
 */
#include "RaceTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "run/LoopTrackCs.h"

namespace {

using racetest::RaceFixture;

class RunnerBase : public RaceFixture {};

// True only when the five action flags are clear and Idle has the wanted value, so one leftover
// flag fails the check.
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
    // Every flag starts raised, so each one found clear was cleared by the call.
    for (const char* name : {"Idle", "Jump", "LeftTurn", "RightTurn", "Roll", "Dead"})
        anim->SetBool(name, true);

    runner->runAnimation();
    EXPECT_TRUE(onlyIdle(*anim, false));
    // Raised again so that idleAnimation has a flag of its own to clear.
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

TEST_F(RunnerBase, FinishTakesTheRunnerOutOfPhysicsAndTurnsTheLight) {
    // Without a physics world the velocity would move nothing, and the position check before the
    // finish would fail.
    eng.AddSubsystem<engine::PhysicsWorld>();
    auto* trackObj = engine::GameObject::Create("Track");
    trackObj->SetActive(false);  // only its light reference is needed
    auto* track = trackObj->AddComponent<LoopTrackCs>();
    auto* lightObj = engine::GameObject::Create("Directional light");
    track->directionLight = lightObj->AddComponent<engine::Light>();
    LoopTrackCs::looptrackCs = track;

    auto* root = engine::GameObject::Create("Runner");
    auto* body = root->AddComponent<engine::Rigidbody>();
    root->AddComponent<engine::BoxCollider>();
    body->setVelocity({0, 3, 45});
    auto* runner = root->AddComponent<BasePlayerForMulti>();
    runner->StopRun = false;
    for (int i = 0; i < 3; ++i) eng.RunFrame(1.f / 60.f);  // at least one physics step
    // Shows that the body really was moving, so its later stillness is due to the finish.
    ASSERT_GT(root->transform().position().z, 0.f);

    runner->finishGameNew();
    // The velocity is zero at once although the component lives until the frame ends. The body
    // pointer must not be used after the next frame.
    EXPECT_EQ(body->velocity(), engine::Vec3::zero);
    eng.RunFrame(1.f / 60.f);  // the rigid body goes at the end of the frame
    EXPECT_EQ(root->GetComponent<engine::Rigidbody>(), nullptr);
    const engine::Vector3 stopped = root->transform().position();
    for (int i = 0; i < 30; ++i) eng.RunFrame(1.f / 60.f);
    EXPECT_EQ(root->transform().position(), stopped);  // no gravity, no drift
    const engine::Quaternion want = engine::Euler(150, 0, 0);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(lightObj->transform().rotation(), want)), 1.f, 1e-5f);
    // This class-level reference would otherwise carry over into later tests.
    LoopTrackCs::looptrackCs.reset();
}

// With no animator, rigid body or track set up here, each call has to skip the parts it cannot
// find.
TEST_F(RunnerBase, AnimationResetsWithoutAnimatorAreHarmless) {
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<BasePlayerForMulti>();
    runner->runAnimation();
    runner->idleAnimation();
    runner->finishGameNew();
    EXPECT_TRUE(runner->StopRun);
}

}  // namespace
