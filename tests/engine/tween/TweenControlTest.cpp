/*
 * Drives tweens through their static calls and checks what happens around the motion: callbacks,
 * chains, stopping, destroyed objects, competing tweens, colours and mistakes. Each test builds
 * its own TweenWorld, starts tweens and steps the engine by hand with Frames, so the results
 * depend on the steps given and not on a clock. The first frame a tween takes part in shows its
 * start value and uses up no time, so a play of 0.5 s in steps of 0.25 s needs three frames: 0,
 * 0.25 and 0.5. The frame counts below all rest on that extra frame.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "engine/core/Log.h"

using namespace engine;
using tween_test::Listener;
using tween_test::Tint;
using tween_test::TweenWorld;

TEST(TweenCalls, CompletionByNameOnATargetOrOnTheObject) {
    TweenWorld w;
    GameObject* panel = GameObject::Create("panel");
    GameObject* controller = GameObject::Create("controller");
    auto* onController = controller->AddComponent<Listener>();
    auto* onPanel = panel->AddComponent<Listener>();

    // With a target the method is called on it; without one, on the tweened object's behaviours.
    Tween::MoveTo(panel, Vector3{0, 1, 0}).Time(0.5f).OnComplete("Finished", onController).Start();
    Tween::ScaleTo(panel, Vector3{2, 2, 2}).Time(1).OnComplete("Finished").Start();
    // Three frames reach 0.5 s: the move has just ended, while the scale is half way through its
    // second. That gap is what lets the two completions be told apart.
    w.Frames(3, 0.25f);
    EXPECT_EQ(onController->finished, 1);
    EXPECT_EQ(onPanel->finished, 0);
    w.Frames(2, 0.25f);
    EXPECT_EQ(onPanel->finished, 1);
    EXPECT_EQ(onController->finished, 1);
}

TEST(TweenCalls, UpdatesByNameReceiveTheValueStartingExactlyAtTheStart) {
    TweenWorld w;
    GameObject* page = GameObject::Create("page");
    auto* listener = page->AddComponent<Listener>();
    Tween::Value(page, 1.f, 0.f)
        .Time(0.5f)
        .Delay(0.01f)
        .Ease(EaseType::Linear)
        .OnUpdate("Amount")
        .Start();
    // Frame one is the first pass and frame two ends the delay, 0.24 s late. That surplus is
    // dropped: carried into the play it would make the first value 0.52 instead of 1. Frames three
    // and four give 0.5 and 0, and the fifth must add nothing.
    w.Frames(5, 0.25f);
    ASSERT_EQ(listener->values.size(), 3u);
    EXPECT_EQ(listener->values.front(), 1.f);  // exactly the start on the first update
    EXPECT_EQ(listener->values[1], 0.5f);
    EXPECT_EQ(listener->values.back(), 0.f);
}

TEST(TweenCalls, UnknownMethodNamesAreLoggedOnceAndTheTweenStillEnds) {
    TweenWorld w;
    ScopedMemoryLog log;
    GameObject* page = GameObject::Create("page");
    auto* listener = page->AddComponent<Listener>();
    int completions = 0;
    Tween::Value(page, 0.f, 1.f)
        .Time(1)
        .OnUpdate("NoSuchUpdate")
        .OnComplete([&] { ++completions; })
        .Start();
    Tween::MoveTo(page, Vector3{1, 0, 0}).Time(0.5f).OnComplete("NoSuchEnd", listener).Start();
    // Six frames cover both tweens: the move ends on the third and the value tween on the fifth.
    w.Frames(6, 0.25f);
    EXPECT_EQ(completions, 1);
    int updateErrors = 0;
    for (const LogLine& line : log->lines())
        if (line.level == LogLevel::Error && line.text.find("NoSuchUpdate") != std::string::npos)
            ++updateErrors;
    // The value tween had five updates to deliver (0, 0.25, 0.5, 0.75 and 1), so one line shows
    // that the failed name is not reported again on each update.
    EXPECT_EQ(updateErrors, 1);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "NoSuchEnd"));
}

TEST(TweenCalls, CompletionCanChainTheNextTweenInTheSameFrame) {
    TweenWorld w;
    GameObject* box = GameObject::Create("box");
    Tween::MoveLocalTo(box, {.y = -120.f})
        .Time(0.5f)
        .Ease(EaseType::OutBack)
        .OnComplete([box] { Tween::MoveLocalTo(box, {.y = -820.f}).Time(0).Start(); })
        .Start();
    // The first move ends on the third frame and its callback starts another with no time. No
    // further frame is run, so y can only be -820 if the new tween is played in the frame that
    // started it.
    w.Frames(3, 0.25f);
    EXPECT_EQ(box->transform().localPosition().y, -820.f);
    EXPECT_FALSE(Tween::IsTweening(box));
}

TEST(TweenCalls, AnEndlessChainOfInstantTweensDoesNotHangAFrame) {
    TweenWorld w;
    GameObject* obj = GameObject::Create("chain");
    int completions = 0;
    // The closure holds itself and the counter by reference, so both must outlive the last frame
    // that can call it. It is a std::function because a lambda held by auto could not name itself
    // in its own capture.
    std::function<void()> again = [&] {
        ++completions;
        Tween::Value(obj, 0.f, 1.f).Time(0).OnComplete(again).Start();
    };
    Tween::Value(obj, 0.f, 1.f).Time(0).OnComplete(again).Start();
    w.Frames(1, 0.25f);
    const int firstFrame = completions;
    EXPECT_GT(firstFrame, 1);
    // An instant tween started from a completion may run in the same frame, so without a limit
    // this frame would never end. The test fixes only that the limit lies below 1000, not its
    // exact value.
    EXPECT_LT(firstFrame, 1000);
    w.Frames(1, 0.25f);
    EXPECT_GT(completions, firstFrame);  // carries on in the next frame
    // Here the chain is cut between frames, when the next link is already started but has not yet
    // played.
    Tween::Stop(obj);
    w.Frames(1, 0.25f);
    EXPECT_FALSE(Tween::IsTweening(obj));
}

TEST(TweenControl, StopOnObjectStopsOnlyThatObjectWithoutCompletion) {
    TweenWorld w;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int completions = 0;
    auto count = [&] { ++completions; };
    Tween::MoveTo(a, Vector3{4, 0, 0}).Time(1).Ease(EaseType::Linear).OnComplete(count).Start();
    Tween::FadeTo(a, 0.f).Delay(5).OnComplete(count).Start();  // still waiting: stopped too
    Tween::MoveTo(b, Vector3{4, 0, 0}).Time(1).Ease(EaseType::Linear).OnComplete(count).Start();
    // At 0.5 s of a linear second both moves stand at x = 2, half of 4.
    w.Frames(3, 0.25f);
    EXPECT_TRUE(Tween::IsTweening(a));
    Tween::Stop(a);
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(Tween::IsTweening(b));
    // Two of these four frames bring b to its full second; the others leave room for a completion
    // of a, which must not come. The single count is therefore b's.
    w.Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(a->transform().position().x, 2.f);  // left where it stood
    EXPECT_FLOAT_EQ(b->transform().position().x, 4.f);
    EXPECT_EQ(completions, 1);
}

TEST(TweenControl, StopOneTweenById) {
    TweenWorld w;
    GameObject* obj = GameObject::Create("o");
    const TweenId move = Tween::MoveTo(obj, Vector3{4, 0, 0}).Time(1).Start();
    Tween::ScaleTo(obj, Vector3{3, 3, 3}).Time(1).Start();
    w.Frames(2, 0.25f);
    EXPECT_TRUE(Tween::IsRunning(move));
    EXPECT_TRUE(Tween::Stop(move));
    // Stop by id reports whether it stopped something, so the second call with the same id returns
    // false.
    EXPECT_FALSE(Tween::Stop(move));
    EXPECT_TRUE(Tween::IsTweening(obj));  // the scale still runs
    const Vector3 stoppedAt = obj->transform().position();
    // The scale needs three more frames to reach 1 s. The move would have changed the position
    // during them had it still been running.
    w.Frames(5, 0.25f);
    EXPECT_EQ(obj->transform().position(), stoppedAt);
    EXPECT_EQ(obj->transform().localScale(), Vector3(3, 3, 3));
}

TEST(TweenControl, TweensOfADestroyedObjectEndSilently) {
    TweenWorld w;
    GameObject* obj = GameObject::Create("doomed");
    auto* listener = obj->AddComponent<Listener>();
    int calls = 0;
    Tween::Value(obj, 0.f, 1.f)
        .Time(1)
        .OnUpdate([&](float) { ++calls; })
        .OnComplete([&] { ++calls; })
        .Start();
    Tween::MoveTo(obj, Vector3{1, 1, 1}).Time(1).OnComplete("Finished", listener).Start();
    // A prepared tween kept past the object's end starts nothing.
    const TweenDesc later = Tween::ScaleTo(obj, Vector3{2, 2, 2});
    w.Frames(2, 0.25f);
    // Two frames have made two update calls, at 0 and 0.25. Destroy takes effect only later in the
    // next frame, after the tweens have run, hence exactly one more call and no completion.
    const int before = calls;
    Destroy(obj);
    w.Frames(6, 0.25f);
    EXPECT_EQ(calls, before + 1);  // the update of the frame it was destroyed in, nothing after
    EXPECT_EQ(w.tweens.count(), 0u);
    // An id of 0 means that no tween was started.
    EXPECT_EQ(later.Start(), 0u);
}

TEST(TweenControl, NewestTweenOfAPropertyWins) {
    TweenWorld w;
    GameObject* bg = GameObject::Create("missionBg");
    int firstCompleted = 0;
    Tween::ScaleTo(bg, {.y = 0.f})
        .Time(0.6f)
        .Ease(EaseType::Linear)
        .OnComplete([&] { ++firstCompleted; })
        .Start();
    // Starting this tween does not yet displace the first: the takeover comes when the delay ends.
    // At 0.4 s the first has brought y down to about 0.33, and the second goes on from there to
    // 0.6.
    Tween::ScaleTo(bg, {.y = 0.6f}).Time(0.6f).Delay(0.4f).Ease(EaseType::Linear).Start();
    Tween::ScaleTo(bg, {.x = 3.f}).Time(1).Ease(EaseType::Linear).Start();  // another axis
    w.Frames(4, 0.1f);                                                      // the first runs alone
    // The fourth frame stands at 0.3 s, half of the first tween's 0.6 s, so y has gone from 1 to
    // 0.5.
    EXPECT_NEAR(bg->transform().localScale().y, 0.5f, 1e-5f);
    // The first tween would have completed at 0.6 s, well inside these frames, so a count of zero
    // proves it was stopped. The x tween has its own axis and reaches 3 undisturbed.
    w.Frames(12, 0.1f);
    EXPECT_EQ(firstCompleted, 0);  // stopped when the second began
    EXPECT_FLOAT_EQ(bg->transform().localScale().y, 0.6f);
    EXPECT_FLOAT_EQ(bg->transform().localScale().x, 3.f);
}

namespace {
// Moves its object along x every frame, as the runner eases its body between lanes.
class LaneEaser : public Behaviour {
  public:
    // Reads the whole position and writes it back with only x changed, so a y set by a tween
    // survives.
    void Update() override {
        Vector3 p = transform().localPosition();
        p.x += 1.f;
        transform().setLocalPosition(p);
    }
};
}  // namespace

TEST(TweenControl, AxisTweensLeaveTheOtherAxesToTheirOwners) {
    TweenWorld w;
    GameObject* body = GameObject::Create("body");
    body->AddComponent<LaneEaser>();
    Tween::MoveLocalTo(body, {.y = 3.f}).Time(1).Ease(EaseType::Linear).Start();
    w.Frames(5, 0.25f);
    // Five updates add 1 each. A tween that also wrote the x it had read at its start would undo
    // these steps and leave less than 5.
    EXPECT_FLOAT_EQ(body->transform().localPosition().x, 5.f);
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 3.f);
}

TEST(TweenControl, RotationsTakeTheShortWayAndByAddsWholeTurns) {
    TweenWorld w;
    GameObject* sky = GameObject::Create("sky");
    sky->transform().setLocalEulerAngles({0, 0, 350});
    Tween::RotateLocalTo(sky, {.z = 10.f}).Time(1).Ease(EaseType::Linear).Start();
    GameObject* loader = GameObject::Create("loader");
    Tween::RotateBy(loader, {.z = 360.f}).Time(1).Ease(EaseType::Linear).Start();
    w.Frames(3, 0.25f);  // half way
    const float skyZ = sky->transform().localEulerAngles().z;
    // From 350 to 10 the short way is +20 degrees, so half way is 360. Rounding may show that as
    // just above 0 or just below 360, and the minimum accepts both.
    EXPECT_NEAR(std::min(skyZ, 360.f - skyZ), 0.f, 1e-3f);  // through 0, not back through 180
    // A turn by 360 must not be shortened, or it would come to nothing; half of it is 180.
    EXPECT_NEAR(loader->transform().localEulerAngles().z, 180.f, 1e-3f);
    w.Frames(2, 0.25f);
    EXPECT_NEAR(sky->transform().localEulerAngles().z, 10.f, 1e-3f);
}

TEST(TweenColour, FadeCoversTheObjectAndItsChildren) {
    TweenWorld w;
    GameObject* popup = GameObject::Create("popup");
    GameObject* label = GameObject::Create("label");
    // The fade reaches the label only through this parent link.
    label->transform().SetParent(&popup->transform());
    auto* back = popup->AddComponent<Tint>();
    auto* text = label->AddComponent<Tint>();
    back->value = {1, 0, 0, 1};
    // A different starting alpha shows whether the fade scales each colour separately: at half
    // time 1 gives 0.5 and 0.5 gives 0.25.
    text->value = {0, 0, 1, 0.5f};
    Tween::FadeTo(popup, 0.f).Time(0.5f).Ease(EaseType::Linear).Start();
    w.Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(back->value.a, 0.5f);
    EXPECT_FLOAT_EQ(text->value.a, 0.25f);  // each from its own alpha
    EXPECT_EQ(back->value.r, 1.f);          // colour untouched by a fade
    w.Frames(1, 0.25f);
    EXPECT_EQ(back->value, Color(1, 0, 0, 0));
    EXPECT_EQ(text->value, Color(0, 0, 1, 0));

    Tween::ColorTo(popup, Color{0, 1, 0, 1})
        .Time(0.5f)
        .Ease(EaseType::Linear)
        .IncludeChildren(false)
        .Start();
    w.Frames(3, 0.25f);
    EXPECT_EQ(back->value, Color(0, 1, 0, 1));
    // With children left out the label keeps the transparent blue that the fade ended on.
    EXPECT_EQ(text->value, Color(0, 0, 1, 0));
}

TEST(TweenColour, FadeFromAndAFadeWithNothingToColourStillKeepsTime) {
    TweenWorld w;
    ScopedMemoryLog log;
    GameObject* title = GameObject::Create("title");
    auto* tint = title->AddComponent<Tint>();
    Tween::FadeFrom(title, 0.f).Time(2).Delay(1).Ease(EaseType::InCubic).Start();
    EXPECT_EQ(tint->value.a, 0.f);  // hidden at once, through the delay

    GameObject* bare = GameObject::Create("bare");
    int completions = 0;
    Tween::FadeTo(bare, 1.f).Time(0.5f).OnComplete([&] { ++completions; }).Start();
    // Thirteen frames are the first pass, four for the delay of 1 s and eight for the play of 2 s.
    // The title then has back the alpha it had before FadeFrom hid it.
    w.Frames(13, 0.25f);
    EXPECT_EQ(tint->value.a, 1.f);
    EXPECT_EQ(completions, 1);
    // An object without anything to colour gives a warning that names it, yet its fade runs its
    // 0.5 s and completes, so code waiting on the callback is not left hanging.
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "bare"));
}

TEST(TweenControl, MistakesAreLoggedNotCrashed) {
    ScopedMemoryLog log;
    {
        // The inner scope ends this engine before TweenWorld makes its own. The log is declared
        // outside so that it collects the messages of both.
        Engine bare;  // no tween system installed
        EXPECT_EQ(Tween::MoveTo(GameObject::Create("x"), Vector3{1, 1, 1}).Start(), 0u);
        EXPECT_TRUE(log->Contains(LogLevel::Error, "TweenSystem"));
        EXPECT_FALSE(Tween::IsTweening(nullptr));
    }
    TweenWorld w;
    EXPECT_EQ(Tween::FadeTo(nullptr, 1.f).Start(), 0u);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "needs an object"));
    // A vector callback on a value tween of floats does not fit: ignored with an error.
    Tween::Value(nullptr, 0.f, 1.f).OnUpdate([](const Vector3&) {}).Start();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "does not fit"));
    // Seventy frames of 1/60 s are about 1.17 s, past the default time of 1 s, so nothing may be
    // left in the system.
    w.Frames(70, 1.f / 60.f);
    EXPECT_EQ(w.tweens.count(), 0u);
}
