/*
 * Pins down when a tween starts, which value it shows on which frame and when it completes. Frames
 * are stepped by hand, mostly by 0.25 s, which floats hold exactly, so many results can be
 * compared for equality. A tween passes through its optional delay, then shows its start value for
 * one frame, then advances by the step until it lands on its end value and completes in that same
 * frame. Loops, time scale and repeated starts are checked against this order.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"

using namespace engine;
using tween_test::TweenWorld;

namespace {

// Records the value of a linear 0 -> 1 value tween on every frame of 0.25 s.
std::vector<float> PlayValues(TweenWorld& w, LoopKind loop, int plays, int frames,
                              int* completions) {
    // One entry is added per update, so the length of the list also tells on how many frames the
    // tween was played.
    std::vector<float> seen;
    Tween::Value(GameObject::Create("v"), 0.f, 1.f)
        .Time(1)
        .Ease(EaseType::Linear)
        .Loop(loop, plays)
        .OnUpdate([&seen](float v) { seen.push_back(v); })
        .OnComplete([completions] { ++*completions; })
        .Start();
    w.Frames(frames, 0.25f);
    return seen;
}

}  // namespace

TEST(TweenTiming, StartsInItsFrameAndLandsExactlyOnTheTarget) {
    TweenWorld w;
    GameObject* obj = GameObject::Create("mover");
    obj->transform().setPosition({0, 0, 0});
    int completions = 0;
    Tween::MoveTo(obj, Vector3{8, 0, 0})
        .Time(1)
        .Ease(EaseType::Linear)
        .OnComplete([&] { ++completions; })
        .Start();
    // A tween counts as running from Start on, before any frame has seen it.
    EXPECT_TRUE(Tween::IsTweening(obj));

    const float expected[] = {0, 2, 4, 6, 8};  // the first frame shows the start
    for (float x : expected) {
        w.Frames(1, 0.25f);
        EXPECT_FLOAT_EQ(obj->transform().position().x, x);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tween::IsTweening(obj));
    // Frames after the end must neither complete the tween again nor move the object.
    w.Frames(4, 0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(obj->transform().position().x, 8.f);
}

TEST(TweenTiming, DefaultsAreOneSecondOutExpo) {
    TweenWorld w;
    GameObject* obj = GameObject::Create("o");
    const TweenDesc desc = Tween::MoveTo(obj, Vector3{1, 0, 0});
    EXPECT_EQ(desc.time(), 1.f);
    EXPECT_EQ(desc.ease(), EaseType::OutExpo);
    EXPECT_EQ(desc.delay(), 0.f);
    EXPECT_EQ(desc.loopKind(), LoopKind::None);
    desc.Start();
    w.Frames(2, 0.1f);  // 0.1 s into the tween
    // OutExpo is 1 - 2^(-10t). At t = 0.1 that is 1 - 2^-1 = 0.5, so half of the way is done after
    // a tenth of the time; another default ease or time would miss this value.
    EXPECT_NEAR(obj->transform().position().x, 0.5f, 1e-5f);
}

TEST(TweenTiming, ZeroTimeLandsInTheFrameItWasStarted) {
    TweenWorld w;
    GameObject* obj = GameObject::Create("o");
    Tween::ScaleTo(obj, Vector3{0, 0, 0}).Time(0).Start();
    // One frame is enough here: with no time to play, the frame that would show the start value
    // already lands on the target.
    w.Frames(1, 0.25f);
    EXPECT_EQ(obj->transform().localScale(), Vector3(0, 0, 0));
    EXPECT_FALSE(Tween::IsTweening(obj));
}

TEST(TweenTiming, ToTweenReadsItsStartWhenTheDelayEnds) {
    TweenWorld w;
    GameObject* obj = GameObject::Create("o");
    Tween::MoveLocalTo(obj, Vector3{0, 10, 0}).Time(1).Delay(0.5f).Ease(EaseType::Linear).Start();
    w.Frames(2, 0.25f);  // first pass, then 0.25 s of the delay
    EXPECT_TRUE(Tween::IsTweening(obj));
    EXPECT_EQ(obj->transform().localPosition().y, 0.f);
    // Someone moves the object during the delay: the tween starts from there, not from 0.
    obj->transform().setLocalPosition({0, 4, 0});
    w.Frames(1, 0.25f);  // the delay ends: start value
    EXPECT_FLOAT_EQ(obj->transform().localPosition().y, 4.f);
    w.Frames(2, 0.25f);
    // Half of the way from 4 to 10 is 7. Had the start been read when the tween was started, y
    // would be 5.
    EXPECT_FLOAT_EQ(obj->transform().localPosition().y, 7.f);
}

TEST(TweenTiming, FromJumpsAtOnceAndWaitsThroughItsDelay) {
    TweenWorld w;
    GameObject* button = GameObject::Create("button");
    button->transform().setLocalScale({2, 2, 2});
    // The scale found here, 2 on x and y, becomes the end value before the jump to 0. The axis z
    // is not named and keeps its 2 throughout.
    Tween::ScaleFrom(button, {.x = 0.f, .y = 0.f}).Time(1).Delay(1).Ease(EaseType::Linear).Start();
    EXPECT_EQ(button->transform().localScale(), Vector3(0, 0, 2));  // before any frame
    // These reach 0.75 s of the 1 s delay, so the object must still be held at its start value.
    w.Frames(4, 0.25f);
    EXPECT_EQ(button->transform().localScale(), Vector3(0, 0, 2));
    w.Frames(1, 0.25f);  // delay over: the play starts at its start value
    w.Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.f);
    w.Frames(2, 0.25f);
    EXPECT_EQ(button->transform().localScale(), Vector3(2, 2, 2));
}

TEST(TweenTiming, PingPongPlaysForwardsAndBackwards) {
    TweenWorld w;
    int completions = 0;
    // Three plays: there, back, there again; each play ends exactly on its end value.
    const std::vector<float> seen = PlayValues(w, LoopKind::PingPong, 3, 16, &completions);
    // The first play gives five values and the other two give four each, because a turning point
    // is shown once and not repeated: 13 in all. The remaining three of the 16 frames must add
    // nothing.
    const std::vector<float> expected = {0,    .25f, .5f,  .75f, 1,    .75f, .5f,
                                         .25f, 0,    .25f, .5f,  .75f, 1};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(completions, 1);
}

TEST(TweenTiming, LoopRestartsFromTheStart) {
    TweenWorld w;
    int completions = 0;
    const std::vector<float> seen = PlayValues(w, LoopKind::Loop, 2, 12, &completions);
    // The 1 that ends the first play also takes the place of the second play's 0, so the list goes
    // from 1 to 0.25. That makes 5 + 4 = 9 values in 12 frames.
    const std::vector<float> expected = {0, .25f, .5f, .75f, 1, .25f, .5f, .75f, 1};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(completions, 1);
}

TEST(TweenTiming, EndlessLoopsNeverComplete) {
    TweenWorld w;
    int completions = 0;
    const std::vector<float> seen =
        PlayValues(w, LoopKind::PingPong, kInfiniteLoops, 400, &completions);
    EXPECT_EQ(seen.size(), 400u);
    EXPECT_EQ(completions, 0);
    // The tween is still held by the system after 400 frames, and each frame has given one update.
    EXPECT_EQ(w.tweens.count(), 1u);
}

TEST(TweenTiming, TimeScaleZeroStopsAllButScaleIndependentTweens) {
    TweenWorld w;
    GameObject* paused = GameObject::Create("paused");
    GameObject* realtime = GameObject::Create("realtime");
    Tween::MoveTo(paused, Vector3{4, 0, 0}).Time(1).Ease(EaseType::Linear).Start();
    Tween::MoveTo(realtime, Vector3{4, 0, 0})
        .Time(1)
        .Delay(0.25f)
        .Ease(EaseType::Linear)
        .IgnoreTimeScale()
        .Start();
    // One frame at normal speed shows the paused tween its start value, so it is already playing
    // when time stops.
    w.Frames(1, 0.25f);
    Time::SetTimeScale(0.f);
    w.Frames(3, 0.25f);  // the delay and half of the play on real time
    EXPECT_EQ(paused->transform().position().x, 0.f);
    // On real time the first of the three frames ends the delay and shows the start; the other two
    // play 0.5 s, half of 4.
    EXPECT_FLOAT_EQ(realtime->transform().position().x, 2.f);
    w.Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(realtime->transform().position().x, 4.f);
    EXPECT_FALSE(Tween::IsTweening(realtime));
    EXPECT_TRUE(Tween::IsTweening(paused));
    Time::SetTimeScale(1.f);
    // The stopped tween goes on from where it was held: two frames give 0.5 s and x = 2. Had the
    // halt counted as time, it would be at the end.
    w.Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(paused->transform().position().x, 2.f);
}

TEST(TweenTiming, DescriptionsCanBePreparedAndStartedLater) {
    TweenWorld w;
    GameObject* obj = GameObject::Create("pulse");
    TweenDesc pulse = Tween::ScaleBy(obj, {.x = 2.f, .y = 2.f});
    pulse.Time(0.5f).Ease(EaseType::Linear);
    w.Frames(3, 0.25f);
    EXPECT_EQ(obj->transform().localScale(), Vector3(1, 1, 1));  // nothing until started
    pulse.Start();
    w.Frames(3, 0.25f);
    // ScaleBy multiplies by the factors: 1 times 2 is 2, where adding would give 3. The axis z has
    // no factor and stays at 1.
    EXPECT_EQ(obj->transform().localScale(), Vector3(2, 2, 1));
    pulse.Start();  // a second run, from where the first ended
    w.Frames(3, 0.25f);
    // The same description reads its start afresh on each Start, so the second run goes from 2 to
    // 4 instead of repeating 1 to 2.
    EXPECT_EQ(obj->transform().localScale(), Vector3(4, 4, 1));
}
