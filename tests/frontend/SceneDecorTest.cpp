// The shared scene behaviours: pulses and press effects that must leave their object as they found
// it, the moving decor's paths over game time, the drag glide to its stops, the camera intro's
// hand-over and the keep-alive marker.
#include <cmath>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "frontend/ArrowPanelAnimation.h"
#include "frontend/DontDestroy.h"
#include "frontend/MoveObj.h"
#include "frontend/OnMouseDownEffect.h"
#include "frontend/RotateGt.h"
#include "frontend/TweenLoop.h"
#include "frontend/blinkEffect.h"
#include "frontend/objectsSlide.h"
#include "frontend/pingPong2.h"
#include "frontend/pingPongMove.h"
#include "frontend/tireRevolve.h"
#include "missions/SliderControlHorizontal.h"
#include "run/loopTrackMenuCs.h"
#include "tests/missions/MissionsTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Adds two things to the missions fixture: behaviours built on inactive objects, and pointer input
// delivered through the engine's input hook one event per frame.
class SceneDecorTest : public missionstest::MissionsFixture {
  protected:
    SceneDecorTest() {
        eng_.SetInputHook([this](engine::InputState& in) {
            // The exchange empties pending_ before the event runs, so each event reaches exactly
            // one frame and later frames get no input from here.
            if (pending_) std::exchange(pending_, nullptr)(in);
        });
    }
    // Made inactive, so the caller sets fields before the behaviour wakes.
    template <class T>
    T* Make(const char* name, GameObject*& obj) {
        // Returns the behaviour and hands the object back through obj. Nothing runs until the
        // caller switches the object on, so other components, the scale and the fields can all be
        // set first.
        obj = GameObject::Create(name);
        obj->SetActive(false);
        return obj->AddComponent<T>();
    }
    // Runs the frame itself, so a press, a move and a release given in three calls fall on three
    // separate frames.
    void Input(std::function<void(engine::InputState&)> fn) {
        pending_ = std::move(fn);
        Frames(1);
    }
    static void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }

    std::function<void(engine::InputState&)> pending_;
};

TEST_F(SceneDecorTest, TweenLoopDisabledMidPulseComesBackAtItsScaleAndOpaqueWhite) {
    GameObject* badge = nullptr;
    auto* loop = Make<TweenLoop>("Badge", badge);
    auto* image = badge->AddComponent<engine::Image>();
    image->setColor({0.2f, 0.4f, 0.6f, 1});
    // Set before the object wakes, because the loop takes its original scale then: the pulse has
    // to swing around 2 and return to 2, not to 1.
    badge->transform().setLocalScale({2, 2, 1});
    loop->needColor = true;
    badge->SetActive(true);
    Seconds(0.7f);  // half way up the pulse
    EXPECT_GT(badge->transform().localScale().x, 2.05f);
    EXPECT_EQ(loop->orgScale.x, 2.f);

    loop->setEnabled(false);
    // A few frames after the disable show that no tween is left running that would still write the
    // scale. The colour goes to opaque white, not back to the tint set above.
    Frames(3);
    ExpectNear(badge->transform().localScale(), {2, 2, 1});
    EXPECT_EQ(image->color(), engine::Color::White());

    loop->setEnabled(true);  // pulses again from its own size
    Seconds(0.7f);
    EXPECT_GT(badge->transform().localScale().x, 2.05f);
    // Switching off the whole object must restore the scale at once; no frame runs before the
    // check.
    badge->SetActive(false);
    ExpectNear(badge->transform().localScale(), {2, 2, 1});
}

TEST_F(SceneDecorTest, PressEffectPlaysOnceWhileItsTweenRunsAndThenHidesTheStrip) {
    GameObject* stripObj = nullptr;
    Make<SliderControlHorizontal>("Strip", stripObj);
    stripObj->SetActive(true);
    GameObject* tile = nullptr;
    auto* effect = Make<OnMouseDownEffect>("Tile", tile);
    tile->transform().setLocalScale({1, 1, 1});
    tile->SetActive(true);

    effect->OnMouseDown();
    EXPECT_EQ(OnMouseDownEffect::instance.get(), effect);
    // Checked with no frame in between: the press itself drops the scale to about (0.8, 0.8, 0.5),
    // and the tween then brings it back to 1.
    ExpectNear(tile->transform().localScale(), {0.8f, 0.8f, 0.5f}, 0.05f);
    Seconds(0.25f);
    const Vector3 mid = tile->transform().localScale();
    EXPECT_GT(mid.x, 0.85f);
    effect->OnMouseDown();  // a second press while the first effect runs: nothing restarts
    Frames(1);
    // A restart would throw x back to about 0.8, below the value of more than 0.85 measured just
    // before, so this fails if the second press is not ignored.
    EXPECT_GE(tile->transform().localScale().x, mid.x);
    Seconds(0.5f);
    ExpectNear(tile->transform().localScale(), {1, 1, 1});
    EXPECT_TRUE(SliderControlHorizontal::IsForcedHide);

    // Once the effect is over a press plays again; a restricted button leaves the strip alone.
    SliderControlHorizontal::IsForcedHide = false;
    effect->HideScoresRestrict = true;
    effect->OnMouseDown();
    EXPECT_LT(tile->transform().localScale().x, 0.85f);
    Seconds(0.6f);
    EXPECT_FALSE(SliderControlHorizontal::IsForcedHide);
}

TEST_F(SceneDecorTest, PingPong2RisesAndFallsBetweenItsHalfHeights) {
    GameObject* crusher = nullptr;
    auto* pp = Make<pingPong2>("Crusher", crusher);
    // The object moves between yCenter - hight / 2 and yCenter + hight / 2, here 3 - 5 = -2 and 3
    // + 5 = 8. It needs 5 s each way, so it is at 3 after 2.5 s, at 8 after 5 s and back at -2
    // after 10 s.
    pp->yCenter = 3;
    pp->hight = 10;
    const struct {
        float t, y;
    } cases[] = {{0, -2}, {2.5f, 3}, {5, 8}, {7.5f, 3}, {10, -2}, {12.5f, 3}, {15, 8}};
    for (const auto& c : cases) EXPECT_NEAR(pp->HeightAt(c.t), c.y, 1e-4f) << "t " << c.t;
    // The child is attached before the object wakes and its field is never assigned here, so the
    // behaviour must find it by itself; the last check relies on that.
    GameObject::Create("SmashBoxAttacher")->transform().SetParent(&crusher->transform(), false);
    crusher->transform().setPosition({4, 0, 9});
    crusher->SetActive(true);
    Seconds(1.f);
    const Vector3 p = crusher->transform().position();
    // The height follows the engine's game time, not the time since the object was switched on.
    // Only y is driven, so x and z keep the values they were given.
    EXPECT_NEAR(p.y, pp->HeightAt(engine::Time::time()), 1e-4f);
    EXPECT_EQ(p.x, 4.f);
    EXPECT_EQ(p.z, 9.f);
    ASSERT_TRUE(pp->SmashBoxAttacher);
}

TEST_F(SceneDecorTest, PingPongMoveSwingsBetweenItsEnds) {
    GameObject* mover = nullptr;
    auto* pm = Make<pingPongMove>("Mover", mover);
    mover->transform().setPosition({1, 2, 3});
    // Both ends are offsets from where the mover stands when it wakes: from x = 1 they become 1 -
    // 2 = -1 and 1 + 2 = 3.
    pm->startPos = {-2, 0, 0};
    pm->endPos = {2, 0, 0};
    pm->factor = 3;  // rests at the ends
    mover->SetActive(true);
    Frames(1);
    ExpectNear(pm->qStart, {-1, 2, 3});
    ExpectNear(pm->qEnd, {3, 2, 3});
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        const float x = mover->transform().position().x;
        ASSERT_GE(x, -1.f - 1e-4f);
        ASSERT_LE(x, 3.f + 1e-4f);
    }
    // With factor 3 the sine overshoots and is clamped. At its peak (3 + 1) / 2 = 2 becomes 1, at
    // its trough (-3 + 1) / 2 = -1 becomes 0, and the mover rests at an end whenever the sine is
    // beyond one third either way.
    const float c = std::clamp((3.f * std::sin(engine::Time::time() * 1.5f) + 1.f) / 2.f, 0.f, 1.f);
    EXPECT_NEAR(mover->transform().position().x, -1.f + 4.f * c, 1e-3f);
}

TEST_F(SceneDecorTest, SlideTargetGlidesOnToItsStopsAfterTheRelease) {
    const struct {
        float fromX, toX, stop;
    } drags[] = {{400, 100, objectsSlide::kLeftEnd + 0.001f},
                 {100, 400, objectsSlide::kRightEnd - 0.001f}};
    // A drag to the left gives diff = 400 - 100 = 300 and ends at the left stop; the reverse gives
    // -300 and ends at the right one. Both resting places lie 0.001 inside the end constants.
    for (const auto& d : drags) {
        GameObject* page = GameObject::Create("Page");
        page->transform().setPosition({-2, 0, 0});
        GameObject* holder = nullptr;
        auto* slide = Make<objectsSlide>("Slide", holder);
        slide->targetObj = page;
        holder->SetActive(true);
        Input([&](engine::InputState& in) { in.PointerDown({d.fromX, 200}); });
        Input([&](engine::InputState& in) { in.PointerMove({d.toX, 200}); });
        Input([&](engine::InputState& in) { in.PointerUp({d.toX, 200}); });
        EXPECT_FLOAT_EQ(slide->diff, d.fromX - d.toX);
        float last = page->transform().position().x;
        Frames(30);  // still gliding the same way after the release
        const float later = page->transform().position().x;
        // Two comparisons must agree: x keeps falling exactly when the drag went left. This holds
        // for either direction without a branch.
        EXPECT_EQ(later<last, d.fromX> d.toX);
        Seconds(20.f);
        EXPECT_NEAR(page->transform().position().x, d.stop, 1e-5f);
        Frames(7);  // and it stays there, frame after frame
        EXPECT_NEAR(page->transform().position().x, d.stop, 1e-5f);
        engine::Destroy(holder);
        engine::Destroy(page);
        // Gives the engine a frame to finish the destroys, so the next row starts without the old
        // page and slide.
        Frames(1);
    }
}

TEST_F(SceneDecorTest, ArrowPanelScrollsItsOffsetAlongTheChosenAxis) {
    const struct {
        bool front, backward, toLeft;
        float speed;
        int axis;  // 0 u, 1 v
        float sign;
    } cases[] = {{true, false, false, 1, 1, 1},
                 {true, true, false, 1, 1, -1},
                 {false, false, false, 2, 0, 1},
                 {false, false, true, 2, 0, -1},
                 {true, false, true, 1, 1, 1}};
    // front picks the v axis, otherwise u is moved. backward reverses v and ToLeft reverses u; the
    // last row shows that ToLeft has no effect while front is set.
    for (const auto& c : cases) {
        GameObject* panel = nullptr;
        auto* arrows = Make<ArrowPanelAnimation>("Arrows", panel);
        auto* r = panel->AddComponent<engine::MeshRenderer>();
        // Two different starting values tell the axes apart: the still axis must keep its own,
        // while the moving one is overwritten by the offset rather than added to it.
        r->material()->mainTextureOffset = {0.25f, 0.75f};
        arrows->front = c.front;
        arrows->backward = c.backward;
        arrows->ToLeft = c.toLeft;
        arrows->AnimationSpeed = c.speed;
        panel->SetActive(true);
        Seconds(0.5f);
        const engine::Vector2 off = r->material()->mainTextureOffset;
        const float moving = c.axis == 0 ? off.x : off.y, kept = c.axis == 0 ? off.y : off.x;
        EXPECT_NEAR(kept, c.axis == 0 ? 0.75f : 0.25f, 1e-6f);
        EXPECT_NEAR(moving, arrows->offset, 1e-6f);
        // The offset comes from total game time, which runs on from row to row, so it is compared
        // with the clock and not with the half second just waited.
        EXPECT_NEAR(moving, c.sign * c.speed * engine::Time::time(), 0.05f);
        engine::Destroy(panel);
        Frames(1);
    }
    // Past ten texture lengths the arrows keep moving instead of freezing at 0.
    GameObject* panel = nullptr;
    auto* arrows = Make<ArrowPanelAnimation>("Arrows", panel);
    auto* r = panel->AddComponent<engine::MeshRenderer>();
    arrows->AnimationSpeed = 2;
    panel->SetActive(true);
    // Six seconds at speed 2 make at least 12 texture lengths, which is past the wrap at 10.
    Seconds(6.f);
    const float a = r->material()->mainTextureOffset.x;
    Seconds(0.5f);
    const float b = r->material()->mainTextureOffset.x;
    EXPECT_LT(std::abs(a), 10.f);
    EXPECT_NE(a, b);
    // Half a second at speed 2 moves the offset by 1. Adding 10 before the fmod allows for a wrap
    // in between: from 9.6 to 0.6 gives 0.6 - 9.6 + 10 = 1.
    EXPECT_NEAR(std::fmod(b - a + 10.f, 10.f), 1.f, 0.1f);
}

TEST_F(SceneDecorTest, PerFrameSpinsIgnoreFrameTimeAndTheSlowTurnEndsWhereItBegan) {
    GameObject* wheel = nullptr;
    auto* tire = Make<tireRevolve>("Wheel", wheel);
    tire->z = 2;
    wheel->SetActive(true);
    // Frame times alternate between 0.01 s and 0.1 s, yet ten frames must turn the wheel by
    // exactly 10 * 2 = 20 degrees. A turn scaled by time would give something else.
    for (int i = 0; i < 10; ++i) eng_.RunFrame(i % 2 ? 0.1f : 0.01f);
    EXPECT_NEAR(wheel->transform().localEulerAngles().z, 20.f, 1e-3f);

    GameObject* ring = nullptr;
    Make<RotateGt>("Ring", ring);
    ring->transform().setEulerAngles({0, 0, 30});
    ring->SetActive(true);
    Seconds(7.5f);
    const float half = ring->transform().eulerAngles().z;
    // Adding 360 before the fmod brings a negative angle into range: 30 - 180 = -150 becomes 210.
    EXPECT_NEAR(std::fmod(half + 360.f, 360.f), 210.f, 2.f);  // 30 - 180, half way round
    Seconds(8.f);
    EXPECT_NEAR(std::fmod(ring->transform().eulerAngles().z + 360.f, 360.f), 30.f, 0.5f);
    // After 15.5 s the ring is back at its 30 degrees and the tween must have ended, so this is
    // one turn and not an endless spin.
    EXPECT_FALSE(engine::Tween::IsTweening(ring));
}

TEST_F(SceneDecorTest, BlinkStartsAfterItsDelay) {
    GameObject* badge = nullptr;
    auto* blink = Make<blinkEffect>("Badge", badge);
    badge->AddComponent<engine::Image>();
    blink->delayForTween = 1.f;
    badge->SetActive(true);
    // The two waits bracket the 1 s delay: nothing tweens at 0.9 s and the pulse is running at 1.1
    // s.
    Seconds(0.9f);
    EXPECT_FALSE(engine::Tween::IsTweening(badge));
    Seconds(0.2f);
    EXPECT_TRUE(engine::Tween::IsTweening(badge));
    Seconds(0.8f);
    EXPECT_GT(badge->transform().localScale().x, 1.04f);
}

TEST_F(SceneDecorTest, CameraIntroLooksAtTheRunnerThenTakesThePoseAndEnablesTheFollower) {
    GameObject* runner = GameObject::Create("Runner");
    runner->transform().setPosition({0, 0, 10});
    GameObject* menuTrack = GameObject::Create("MenuTrack");
    auto* treadmill = menuTrack->AddComponent<loopTrackMenuCs>();
    treadmill->Player = runner;
    treadmill->canloopTrack = false;

    GameObject* pose = GameObject::Create("CamPoint");
    pose->transform().setEulerAngles({5, 0, 0});
    GameObject* cam = nullptr;
    auto* intro = Make<MoveObj>("Camera", cam);
    // The camera stands 10 above the runner and 10 behind it, so looking at it means a pitch of
    // atan(10 / 10) = 45 degrees. The pose to take over later has a pitch of 5, which is easy to
    // tell apart.
    cam->transform().setPosition({0, 10, 0});
    auto* follower = cam->AddComponent<pingPongMove>();
    // The follower starts disabled because enabling it is the intro's last step, and the test
    // watches for that change.
    follower->setEnabled(false);
    intro->SmObj = follower;
    intro->CamPoint = pose;
    cam->SetActive(true);

    Seconds(1.f);
    EXPECT_NEAR(cam->transform().eulerAngles().x, 45.f, 0.5f);  // down at the runner
    EXPECT_FALSE(follower->enabled());
    Seconds(0.8f);
    EXPECT_TRUE(intro->StopUpdate);
    EXPECT_TRUE(follower->enabled());
    EXPECT_NEAR(cam->transform().eulerAngles().x, 5.f, 0.01f);
    // From here a camera that still looked at the runner would pitch to atan(10 / 2), about 79
    // degrees. Staying at 5 proves that the intro has let go.
    runner->transform().setPosition({0, 0, 2});
    Frames(3);
    EXPECT_NEAR(cam->transform().eulerAngles().x, 5.f, 0.01f);  // no longer looking
}

TEST_F(SceneDecorTest, KeepAliveMarkerOutlivesASceneLoad) {
    eng_.scenes().Register("Empty", 40, [] { GameObject::Create("Filler"); });
    GameObject* marker = GameObject::Create("Marker");
    marker->AddComponent<DontDestroy>();
    GameObject* plain = GameObject::Create("Plain");
    // The references become empty when their object is destroyed, so they can be tested after the
    // load, when the plain pointer must no longer be used.
    engine::Ref<GameObject> kept = marker, gone = plain;
    engine::SceneManager::LoadScene("Empty");
    // The load is only requested above and takes place while these frames run.
    Frames(2);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(gone);
    EXPECT_NE(GameObject::Find("Marker"), nullptr);
}

}  // namespace
