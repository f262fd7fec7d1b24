/*
 * Exercises calls made by method name (delayed, repeating or sent as a message) and coroutines,
 * all driven by the engine's frame loop. Each test builds an Engine, attaches a small recording
 * behaviour to a new object, steps frames of a chosen length and then compares what was recorded.
 * No test sleeps, so time passes only through the steps handed to RunFrame and the results do not
 * depend on the machine's speed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

class Caller : public Behaviour {
  public:
    int hits = 0;
    int lastInt = 0;
    std::vector<std::string> steps;
    void Hit() { ++hits; }
    void Take(int v) { lastInt = v; }
    // The body runs up to its first co_await as soon as the routine is started, so "start" is
    // recorded even when the routine is stopped before any frame. The later entries show which
    // wait has ended.
    Coroutine Count() {
        steps.push_back("start");
        co_await WaitForSeconds(1.f);
        steps.push_back("after 1 s");
        co_await NextFrame();
        steps.push_back("next frame");
    }
    Coroutine RealTime() {
        co_await WaitForSecondsRealtime(0.5f);
        steps.push_back("real");
    }
    Coroutine Parent() {
        steps.push_back("parent");
        co_await Count();
        steps.push_back("parent done");
    }
    // Only the methods listed here can be reached by name. RealTime and Parent are absent, so
    // tests start them by passing the coroutine itself.
    LR_METHODS(Caller, {"Hit", &Caller::Hit}, {"Take", &Caller::Take}, {"Count", &Caller::Count})
};

// Steps 50 frames per second of game time. Adding 0.5 rounds to the nearest frame, so a product
// just under a whole number does not lose one: 0.4 s gives 20 frames and 1.1 s gives 55.
void RunSeconds(Engine& e, float seconds) {
    const int frames = static_cast<int>(seconds * 50.f + 0.5f);
    for (int i = 0; i < frames; ++i) e.RunFrame(0.02f);
}

}  // namespace

TEST(EngineInvoke, RunsAfterDelayAndCancelsByName) {
    Engine e;
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke("Hit", 0.5f);
    EXPECT_TRUE(c->IsInvoking("Hit"));
    RunSeconds(e, 0.4f);
    EXPECT_EQ(c->hits, 0);
    RunSeconds(e, 0.2f);
    EXPECT_EQ(c->hits, 1);
    // A single call leaves the schedule once it has run; without a name the question covers every
    // pending call of the behaviour.
    EXPECT_FALSE(c->IsInvoking());

    c->InvokeRepeating("Hit", 0.f, 0.1f);
    RunSeconds(e, 0.5f);
    const int afterHalfSecond = c->hits;
    // Calls due at 0, 0.1, 0.2, 0.3 and 0.4 s make five. One due at 0.5 s sits on the edge of the
    // last frame, where float rounding decides, so only a lower bound is checked.
    EXPECT_GE(afterHalfSecond, 5);
    c->CancelInvoke("Hit");
    RunSeconds(e, 0.5f);
    EXPECT_EQ(c->hits, afterHalfSecond);
}

TEST(EngineInvoke, StandsStillAtTimeScaleZeroAndResumes) {
    Engine e;
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke("Hit", 0.5f);
    c->StartCoroutine(c->Count());
    // Both waits are already pending when time stops, so 3 s of frames must advance neither the
    // 0.5 s call nor the routine's 1 s wait.
    Time::SetTimeScale(0);
    RunSeconds(e, 3.f);
    EXPECT_EQ(c->hits, 0);
    EXPECT_EQ(c->steps, std::vector<std::string>{"start"});
    Time::SetTimeScale(1);
    RunSeconds(e, 1.1f);
    EXPECT_EQ(c->hits, 1);
    EXPECT_EQ(c->steps, (std::vector<std::string>{"start", "after 1 s", "next frame"}));
}

TEST(EngineInvoke, UnknownNamesAreLoggedErrors) {
    Engine e;
    ScopedMemoryLog log;
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke("Missing", 0.1f);
    c->gameObject().SendMessage("AlsoMissing");
    // The log is read only after the 0.1 s delay has passed, so the delayed call's error may be
    // logged either on scheduling or when it falls due.
    RunSeconds(e, 0.2f);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Missing"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "AlsoMissing"));
}

TEST(EngineInvoke, SendMessageCarriesItsArgument) {
    Engine e;
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->gameObject().SendMessage("Take", 7);
    // No frame runs between sending and checking: the message is delivered inside SendMessage.
    EXPECT_EQ(c->lastInt, 7);
    c->gameObject().SendMessage("Take", 2.9f);  // a float argument reaches an int method truncated
    EXPECT_EQ(c->lastInt, 2);
}

TEST(EngineInvoke, DestroyedBehaviourReceivesNothing) {
    Engine e;
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke("Hit", 0.1f);
    Destroy(&c->gameObject());
    RunSeconds(e, 0.5f);  // would crash or count on a freed object if the call were delivered
    EXPECT_TRUE(e.objects().empty());
}

TEST(EngineRoutines, RealTimeWaitsIgnoreTimeScale) {
    Engine e;
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    Time::SetTimeScale(0);
    c->StartCoroutine(c->RealTime());
    // The frame steps add up to real time even at scale zero: 0.4 s falls short of the 0.5 s wait,
    // and 0.2 s more passes it.
    RunSeconds(e, 0.4f);
    EXPECT_TRUE(c->steps.empty());
    RunSeconds(e, 0.2f);
    EXPECT_EQ(c->steps, std::vector<std::string>{"real"});
}

TEST(EngineRoutines, EndWithTheirObjectAndOnStop) {
    Engine e;
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->StartCoroutine(c->Count());
    c->gameObject().SetActive(false);
    // Switching the object back on must not revive the routine; the 2 s that follow would be ample
    // for its 1 s wait to end.
    c->gameObject().SetActive(true);
    RunSeconds(e, 2.f);
    EXPECT_EQ(c->steps, std::vector<std::string>{"start"}) << "deactivation ends routines";

    c->steps.clear();
    const CoroutineId id = c->StartCoroutine(c->Count());
    c->StopCoroutine(id);
    RunSeconds(e, 2.f);
    EXPECT_EQ(c->steps, std::vector<std::string>{"start"});

    c->steps.clear();
    c->StartCoroutine("Count");
    Destroy(&c->gameObject());
    RunSeconds(e, 2.f);  // the routine's frame is gone with its owner
    EXPECT_TRUE(e.objects().empty());
}

TEST(EngineRoutines, AwaitingARoutineResumesWhenItEnds) {
    Engine e;
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->StartCoroutine(c->Parent());
    RunSeconds(e, 0.5f);
    // Parent and the first part of Count run in one go, before any wait; "parent done" has to
    // follow both of Count's waits.
    EXPECT_EQ(c->steps, (std::vector<std::string>{"parent", "start"}));
    RunSeconds(e, 1.f);
    EXPECT_EQ(c->steps, (std::vector<std::string>{"parent", "start", "after 1 s", "next frame",
                                                  "parent done"}));
}

TEST(EngineRoutines, WaitUntilPolls) {
    Engine e;
    struct Waiter : Behaviour {
        bool ready = false, done = false;
        Coroutine Run() {
            co_await WaitUntil([this] { return ready; });
            done = true;
        }
    };
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Run());
    RunSeconds(e, 0.5f);
    EXPECT_FALSE(w->done);
    w->ready = true;
    // One frame is enough after the flag changes, because the condition is tested again in each
    // frame.
    e.RunFrame(0.02f);
    EXPECT_TRUE(w->done);
}

namespace {
// Schedules more calls from inside a call, and can wipe the whole schedule.
class Chainer : public Behaviour {
  public:
    // Frame numbers are kept instead of a count, so a test can tell which frame made each call.
    std::vector<std::uint64_t> hitFrames;
    void Hit() { hitFrames.push_back(Time::frameCount()); }
    void Chain() { Invoke("Hit", 0.f); }
    void Wipe() { Engine::current().scheduler().Clear(); }
    LR_METHODS(Chainer, {"Hit", &Chainer::Hit}, {"Chain", &Chainer::Chain},
               {"Wipe", &Chainer::Wipe})
};
}  // namespace

TEST(EngineInvoke, ACallScheduledByACallWaitsForTheNextFrame) {
    Engine e;
    auto* c = GameObject::Create("c")->AddComponent<Chainer>();
    c->Invoke("Chain", 0.f);
    e.RunFrame(0.02f);  // frame 0: Chain runs and schedules Hit with no delay
    EXPECT_TRUE(c->hitFrames.empty());
    e.RunFrame(0.02f);
    // Frames are numbered from 0, so Hit ran in the second one. Had it run in the same pass as
    // Chain, a zero-delay call that reschedules itself could keep a frame from ending.
    EXPECT_EQ(c->hitFrames, std::vector<std::uint64_t>{1});
}

TEST(EngineInvoke, RepeatingCallsKeepTheirRhythmOnCoarseFrames) {
    // Due at 0.05, 0.15, 0.25, 0.35 s. Frames of 0.04 s reach them at 0.08, 0.16, 0.28, 0.36: a
    // rate counted from the late frame instead (0.08 + 0.1 ...) would fire only three times.
    Engine e;
    auto* c = GameObject::Create("c")->AddComponent<Chainer>();
    c->InvokeRepeating("Hit", 0.05f, 0.1f);
    // Nine frames are needed, since the call due at 0.35 s is first reached at 9 * 0.04 = 0.36 s,
    // in frame 8.
    for (int i = 0; i < 9; ++i) e.RunFrame(0.04f);
    EXPECT_EQ(c->hitFrames, (std::vector<std::uint64_t>{1, 3, 6, 8}));
}

TEST(EngineInvoke, ACallThatClearsTheScheduleEndsTheFramesCalls) {
    Engine e;
    auto* c = GameObject::Create("c")->AddComponent<Chainer>();
    // Wipe is scheduled ahead of the two Hits with the same delay, so it empties the schedule
    // while they are still due in that frame. The second frame shows that they were dropped and
    // not just postponed.
    c->Invoke("Wipe", 0.f);
    c->Invoke("Hit", 0.f);
    c->Invoke("Hit", 0.f);
    e.RunFrame(0.02f);
    e.RunFrame(0.02f);
    EXPECT_TRUE(c->hitFrames.empty());
    EXPECT_FALSE(c->IsInvoking());
}
