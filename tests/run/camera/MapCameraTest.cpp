// The follow camera, the look-at camera and the level map scroller.
#include <cmath>
#include <deque>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "missions/LevelsManager.h"
#include "run/camera/CameraFollow.h"
#include "run/camera/PlayerCamera.h"
#include "run/camera/RTCameraController.h"

namespace {

// The tests advance the engine by hand in steps of this length, so the loop counts below stand for
// times: 120 frames are two seconds, 300 are five.
constexpr float kFrame = 1.f / 60.f;

// ---------------------------------------------------------------------------------------------
// CameraFollow

class CameraFollowTest : public ::testing::Test {
  protected:
    CameraFollowTest() {
        target = engine::GameObject::Create("Target");
        follow = engine::GameObject::Create("Camera")->AddComponent<CameraFollow>();
        follow->target = target;
    }
    // The engine is a member so that it exists before the constructor body creates objects; the
    // raw pointers below own nothing.
    engine::Engine eng;
    engine::GameObject* target;
    CameraFollow* follow;
};

// The expected z is the follow distance alone, with neither the target's z of -5 nor the camera's
// old z of 30 in it, and the target's x of 4 is left out as well. Height and x get a small
// tolerance after two seconds of easing.
TEST_F(CameraFollowTest, WaitsCentredWhileTheTargetIsBehindTheStart) {
    follow->transform().setPosition({6, 9, 30});
    target->transform().setPosition({4, 1, -5});
    for (int i = 0; i < 120; ++i) eng.RunFrame(kFrame);
    const engine::Vector3 p = follow->transform().position();
    EXPECT_NEAR(p.x, 0.f, 1e-3f);
    EXPECT_NEAR(p.y, follow->height, 1e-3f);
    EXPECT_FLOAT_EQ(p.z, follow->distance);
    EXPECT_NEAR(follow->transform().eulerAngles().x, 15.f, 1e-3f);
}

TEST_F(CameraFollowTest, FollowsAlongZExactlyAndEasesSideways) {
    target->transform().setPosition({11, 0, 100});
    eng.RunFrame(kFrame);
    const engine::Vector3 p = follow->transform().position();
    EXPECT_FLOAT_EQ(p.z, 100.f - 4.f);  // z is exact at once
    EXPECT_GT(p.x, 0.f);                // x only part of the way
    EXPECT_LT(p.x, 11.f);
    // Four seconds are enough for the eased x and height to come within a hundredth of their
    // goals.
    for (int i = 0; i < 240; ++i) eng.RunFrame(kFrame);
    EXPECT_NEAR(follow->transform().position().x, 11.f, 1e-2f);
    EXPECT_NEAR(follow->transform().position().y, 2.5f, 1e-2f);
    EXPECT_NEAR(follow->transform().eulerAngles().x, 15.f, 0.5f);
}

TEST_F(CameraFollowTest, ShakeJittersForAFifthOfASecondThenSettles) {
    // Seeding makes the jitter the same on every run, so the check for movement does not depend on
    // chance.
    engine::Random::InitState(7);
    target->transform().setPosition({0, 0, 10});
    eng.RunFrame(kFrame);
    follow->ActiveShake();
    ASSERT_TRUE(follow->shake);
    bool moved = false;
    const float x0 = follow->transform().position().x;
    // Six frames are 0.1 s, inside the shake's 0.2 s. Target and camera both stand at x = 0, so a
    // change of x can only come from the shake, while z must hold at 10 - 4 = 6 throughout.
    for (int i = 0; i < 6; ++i) {
        eng.RunFrame(kFrame);
        moved = moved || follow->transform().position().x != x0;
        EXPECT_FLOAT_EQ(follow->transform().position().z, 10.f - 4.f);
    }
    EXPECT_TRUE(moved);
    // By the end 36 frames, or 0.6 s, have passed since the shake began, so the flag must be down;
    // x may still be off by up to 0.05 * 15 = 0.75.
    for (int i = 0; i < 30; ++i) eng.RunFrame(kFrame);
    EXPECT_FALSE(follow->shake);
    EXPECT_NEAR(std::abs(follow->transform().position().x), 0.f, 0.05f * 15);
}

TEST_F(CameraFollowTest, ResetStopsTheShakeAndReturnsToRest) {
    target->transform().setPosition({0, 0, 50});
    follow->ActiveShake();
    eng.RunFrame(kFrame);
    // No frame runs between this call and the checks, so Reset itself must clear the flag and set
    // the rest position, although the target is still at z = 50.
    follow->Reset();
    EXPECT_FALSE(follow->shake);
    EXPECT_EQ(follow->transform().position(), (engine::Vector3{0, 2.5f, -4.f}));
    EXPECT_EQ(CameraFollow::instace.get(), follow);
}

// ---------------------------------------------------------------------------------------------
// PlayerCamera

TEST(PlayerCameraTest, TurnsGraduallyTowardItsTarget) {
    engine::Engine eng;
    auto* target = engine::GameObject::Create("Target");
    target->transform().setPosition({10, 0, 0});  // straight to the right
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<PlayerCamera>();
    cam->target = target;

    // The camera stands at the origin facing +z, so a target on +x asks for a yaw of 90, and the
    // first frame may cover less than half of that.
    eng.RunFrame(kFrame);
    const float firstYaw = cam->transform().eulerAngles().y;
    EXPECT_GT(firstYaw, 0.f);
    EXPECT_LT(firstYaw, 45.f);  // a part of the turn, not a snap
    for (int i = 0; i < 300; ++i) eng.RunFrame(kFrame);
    EXPECT_NEAR(cam->transform().eulerAngles().y, 90.f, 0.1f);
}

// ---------------------------------------------------------------------------------------------
// RTCameraController

// Plays pointer events frame by frame through the engine's input hook.
class MapScrollTest : public ::testing::Test {
  protected:
    // The scroller is given no reference to the camera, so the tagged camera object is made before
    // it. Starting at z = 20 leaves room both ways, 80 up to Toplimit and 20 down to the lower
    // stop at 0.
    MapScrollTest() {
        auto* camObj = engine::GameObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        camObj->AddComponent<engine::Camera>();
        camera = &camObj->transform();
        camera->setPosition({0, 10, 20});
        scroller = engine::GameObject::Create("Scroller")->AddComponent<RTCameraController>();
        scroller->Toplimit = 100;
        // Each frame uses up one queued step. The step is popped only after its call, because the
        // function being run lives at the front of the queue; with an empty queue the input stays
        // as it is.
        eng.SetInputHook([this](engine::InputState& in) {
            if (script.empty()) return;
            script.front()(in);
            script.pop_front();
        });
    }
    // Queues one step and runs the frame that consumes it, so the queue is empty again on return.
    // The default step does nothing, which gives idle frames for a fling to die down in.
    void frame(std::function<void(engine::InputState&)> step = [](engine::InputState&) {}) {
        script.push_back(std::move(step));
        eng.RunFrame(kFrame);
    }
    // A drag from `from`, moving by `step` per frame for `frames` frames, then released.
    void drag(engine::Vector2 from, engine::Vector2 step, int frames) {
        // A drag of n moves takes n + 2 frames, one extra each for the press and the release.
        frame([=](engine::InputState& in) { in.PointerDown(from); });
        for (int i = 1; i <= frames; ++i)
            frame([=](engine::InputState& in) { in.PointerMove(from + step * float(i)); });
        // Released where the last move ended, so the release adds no travel of its own.
        frame([=](engine::InputState& in) { in.PointerUp(from + step * float(frames)); });
    }
    float z() const { return camera->position().z; }

    engine::Engine eng;
    engine::Transform* camera;
    RTCameraController* scroller;
    std::deque<std::function<void(engine::InputState&)>> script;
};

// The pointer goes 200 across and 50 along in all. The smaller part must be dropped entirely, not
// scaled down, and the idle frames afterwards would show any inertia it had left.
TEST_F(MapScrollTest, ASidewaysDragDoesNotScroll) {
    drag({300, 300}, {20, 5}, 10);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FLOAT_EQ(z(), 20.f);
}

TEST_F(MapScrollTest, ADragDownScrollsForwardAndTheFlingDecays) {
    drag({300, 300}, {0, -10}, 10);  // pointer moving down pushes the map camera forward
    const float afterDrag = z();
    EXPECT_GT(afterDrag, 20.f);
    // The speed is a tenth of the pointer's step, -10 * 0.1 = -1, cut to -0.9 by the release frame
    // and to -0.81 by the idle frame below. A negative speed moves the camera toward larger z.
    EXPECT_NEAR(scroller->YoutSpeed, -10.f * 0.1f * 0.9f, 1e-4f);  // one decayed frame already
    const float before = scroller->YoutSpeed;
    frame();
    EXPECT_NEAR(scroller->YoutSpeed, before * 0.9f, 1e-5f);
    EXPECT_GT(z(), afterDrag);  // the fling keeps it going
}

TEST_F(MapScrollTest, StopsAtEitherLimit) {
    // This drag covers 16000 and the one back 32000, against a range of only 100, so the exact end
    // values can only come from clamping.
    drag({300, 300}, {0, -400}, 40);  // a huge push forward
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_FLOAT_EQ(z(), 100.f);
    EXPECT_EQ(scroller->ydiff, 0.f);
    drag({300, 300}, {0, 800}, 40);  // and back past the bottom
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_FLOAT_EQ(z(), 0.f);
}

TEST_F(MapScrollTest, NoScrollWhileTheLevelPopupIsFullyOpen) {
    auto* levels = engine::GameObject::Create("Levels")->AddComponent<LevelsManager>();
    // A new object has a scale of one, which counts as fully open. Below, the popup stays active
    // and only its scale drops to 0.5, so the scale is what decides.
    levels->missionPopup = engine::GameObject::Create("MissionPopup");
    drag({300, 300}, {0, -10}, 10);
    EXPECT_FLOAT_EQ(z(), 20.f);
    levels->missionPopup->transform().setLocalScale({0.5f, 0.5f, 1});  // still opening
    drag({300, 300}, {0, -10}, 10);
    EXPECT_GT(z(), 20.f);
}

TEST_F(MapScrollTest, SwitchingTheSliderForgetsDragAndInertia) {
    drag({300, 300}, {0, -10}, 5);
    // The released drag has left a fling running; the switch must clear it at once, with no frame
    // in between.
    scroller->cameraSliderOnn(false);
    EXPECT_EQ(scroller->YoutSpeed, 0.f);
    EXPECT_EQ(scroller->ydiff, 0.f);
    const float stopped = z();
    // The same drag with the slider off must not move the camera at all.
    drag({300, 300}, {0, -10}, 5);
    EXPECT_FLOAT_EQ(z(), stopped);
    scroller->cameraSliderOnn(true);
    EXPECT_TRUE(scroller->cameraSliderOn);
}

}  // namespace
