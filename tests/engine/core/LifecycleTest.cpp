/*
 * Drives an engine frame by frame and checks when behaviours are woken, enabled, started, updated
 * and destroyed, and how scenes and templates create and remove objects. The lifecycle tests
 * mostly attach a Recorder, which appends "object.Call" to a journal, and compare that journal
 * with the expected order. Adding a component to an active object wakes it at once, while Start,
 * destruction and requested scene loads wait for RunFrame. A BuildScope holds the waking back
 * until it closes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Records every call it receives into a shared journal, tagged with its name.
class Recorder : public Behaviour {
  public:
    explicit Recorder(std::vector<std::string>* j) : journal(j) {}
    // Borrowed from the test. OnDisable and OnDestroy still write here while the engine shuts
    // down, so the vector must be declared before the engine.
    std::vector<std::string>* journal;
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

  private:
    void note(const char* what) { journal->push_back(gameObject().name + "." + what); }
};

// Creates a second object from its Update, once.
class Spawner : public Behaviour {
  public:
    explicit Spawner(std::vector<std::string>* j) : journal(j) {}
    std::vector<std::string>* journal;
    // Set before the child is created, so later frames add no second child and the journal holds
    // the calls of just one.
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        GameObject::Create("child")->AddComponent<Recorder>(journal);
    }
};

// Keeps the entries that begin with the prefix, in their order. Searching with rfind from position
// 0 can match just at the start, so a prefix in the middle of an entry does not count.
std::vector<std::string> Only(const std::vector<std::string>& all, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& s : all)
        if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
}

constexpr float kFrame = 0.02f;  // one fixed step per frame keeps the journal easy to read

}  // namespace

TEST(EngineLifecycle, FirstFrameRunsAwakeEnableStartThenTheFramePhases) {
    std::vector<std::string> j;  // outlives the engine, which journals its shutdown too
    Engine e;
    GameObject::Create("a")->AddComponent<Recorder>(&j);
    // Both calls happen inside AddComponent, before a frame has run.
    EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    e.RunFrame(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate",
                                           "a.Update", "a.LateUpdate"}));
}

TEST(EngineLifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    std::vector<std::string> j;  // outlives the engine, which journals its shutdown too
    Engine e;
    GameObject::Create("spawner")->AddComponent<Spawner>(&j);
    e.RunFrame(kFrame);
    // The child wakes inside the spawner's Update, but even the LateUpdate of that same frame
    // passes it by, because it has not started yet.
    EXPECT_EQ(Only(j, "child"), (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    // Emptied so that the next check sees the second frame alone.
    j.clear();
    e.RunFrame(kFrame);
    EXPECT_EQ(Only(j, "child"), (std::vector<std::string>{"child.Start", "child.FixedUpdate",
                                                          "child.Update", "child.LateUpdate"}));
}

TEST(EngineLifecycle, InactiveObjectWakesOnFirstActivationAndDisablesWithParent) {
    std::vector<std::string> j;  // outlives the engine, which journals its shutdown too
    Engine e;
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform().SetParent(&parent->transform());
    // The parent must be inactive before the Recorder is added, or AddComponent would wake it
    // straight away.
    parent->SetActive(false);
    child->AddComponent<Recorder>(&j);
    e.RunFrame(kFrame);
    EXPECT_TRUE(j.empty()) << "nothing runs while the parent is inactive";

    parent->SetActive(true);
    // Activating the parent wakes the child at once, without waiting for a frame.
    EXPECT_EQ(j, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    e.RunFrame(kFrame);
    parent->SetActive(false);
    EXPECT_EQ(j.back(), "c.OnDisable");
    // The child's own flag stays set; it is inactive just because its parent is.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
}

TEST(EngineLifecycle, DisabledBehaviourAwakesButDoesNotStartUntilEnabled) {
    std::vector<std::string> j;  // outlives the engine, which journals its shutdown too
    Engine e;
    Recorder* r = nullptr;
    {
        // Without the scope, AddComponent would wake and enable the behaviour before
        // setEnabled(false) is reached, and OnEnable would be in the journal.
        Engine::BuildScope build(e);
        r = GameObject::Create("a")->AddComponent<Recorder>(&j);
        r->setEnabled(false);
    }
    e.RunFrame(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"a.Awake"}));
    r->setEnabled(true);
    e.RunFrame(kFrame);
    // Awake is not repeated on enabling; OnEnable and the first Start follow it.
    EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate",
                                           "a.Update", "a.LateUpdate"}));
}

TEST(EngineLifecycle, DestroyTakesEffectAtEndOfFrameAndRefsNotice) {
    std::vector<std::string> j;  // outlives the engine, which journals its shutdown too
    Engine e;
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>(&j);
    // A Ref turns false once its object is destroyed, whereas the plain pointer a must not be used
    // after that frame.
    Ref<GameObject> ref = a;
    e.RunFrame(kFrame);
    Destroy(a);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    e.RunFrame(kFrame);
    EXPECT_FALSE(ref);
    // The prefix "a.OnD" picks out the two closing calls and leaves out OnEnable and the updates.
    EXPECT_EQ(Only(j, "a.OnD"), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST(EngineLifecycle, FixedStepsFollowScaledTime) {
    Engine e;
    struct Counter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    // Sixty frames of 1/60 s make one second. A frame is shorter than a 0.02 s step, so at least
    // ten of the sixty run no step at all.
    for (int i = 0; i < 60; ++i) e.RunFrame(1.f / 60.f);
    EXPECT_EQ(c->fixed, 50);  // one second of 0.02 s steps
    // With the scale at 0 no scaled time passes, so another sixty frames must add no step to the
    // 50.
    Time::SetTimeScale(0);
    for (int i = 0; i < 60; ++i) e.RunFrame(1.f / 60.f);
    EXPECT_EQ(c->fixed, 50);
}

TEST(EngineScenes, LoadDestroysAllButKeptObjectsAndNotifies) {
    Engine e;
    int built = 0;
    e.scenes().Register("First", 0, [&] {
        GameObject::Create("scenery");
        ++built;
    });
    e.scenes().Register("Menu", 1, [&] { GameObject::Create("menu"); });
    std::vector<std::string> loaded;
    e.scenes().AddLoadedListener([&](const SceneInfo& s) { loaded.push_back(s.name); });
    e.LoadSceneNow(0);
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* keptChild = GameObject::Create("keptChild");
    keptChild->transform().SetParent(&keeper->transform());
    // Marking the parent is enough: the child is kept with it, as the lookup of keeper/keptChild
    // shows after the load.
    DontDestroyOnLoad(keeper);

    SceneManager::LoadScene("Menu");
    // LoadScene just files a request; the old scene stays active until the next RunFrame carries
    // it out.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    e.RunFrame(kFrame);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(GameObject::Find("scenery"), nullptr);
    EXPECT_NE(GameObject::Find("menu"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("keeper/keptChild"), nullptr);
    // The listener was added before LoadSceneNow, so the immediate load is heard as well as the
    // requested one.
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Menu"}));
}

TEST(EngineScenes, AsyncLoadReportsProgressThenCompletes) {
    Engine e;
    e.scenes().Register("A", 0, [] {});
    e.scenes().Register("B", 1, [] { GameObject::Create("b"); });
    e.LoadSceneNow(0);
    auto op = SceneManager::LoadSceneAsync("B");
    ASSERT_TRUE(op);
    // While activation is held back the load stops at 0.9 and is not done, however many frames
    // run. Allowing it lets the next frame finish the load.
    op->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) e.RunFrame(kFrame);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    e.RunFrame(kFrame);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(GameObject::Find("b"), nullptr);
}

TEST(EngineScenes, UnknownSceneIsALoggedErrorNotACrash) {
    Engine e;
    // Captures the log while in scope, so the test can look for the error that names the scene.
    ScopedMemoryLog log;
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    e.RunFrame(kFrame);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Nowhere"));
}

TEST(EngineObjects, BuildScopeDefersAwakeUntilFieldsAreSet) {
    Engine e;
    struct Reader : Behaviour {
        int speed = 0;
        // Starts at -1 to tell an Awake that did not run from one that ran too early and saw the
        // speed 0.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = speed; }
    };
    Reader* r = nullptr;
    {
        Engine::BuildScope build(e);
        r = GameObject::Create("r")->AddComponent<Reader>();
        r->speed = 45;
    }
    EXPECT_EQ(r->seenInAwake, 45);
}

TEST(EngineObjects, TemplatesInstantiateFreshCopies) {
    Engine e;
    // The builder runs for each copy, so the tag and the shine child are made anew each time.
    e.resources().Register("Coin", [] {
        GameObject* g = GameObject::Create("Coin");
        g->tag = "Coin";
        GameObject::Create("shine")->transform().SetParent(&g->transform());
        return g;
    });
    const Prefab* coin = Resources::Load("Coin");
    ASSERT_NE(coin, nullptr);
    GameObject* a = Instantiate(coin, {0, 1, 5}, kIdentity);
    // Copying a live object works here because it came from a template. The copy also takes over
    // its place, hence z is 5 below.
    GameObject* b = Instantiate(a);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->tag, "Coin");
    EXPECT_EQ(b->transform().childCount(), 1);
    EXPECT_FLOAT_EQ(b->transform().position().z, 5.f);

    ScopedMemoryLog log;
    EXPECT_EQ(Resources::Load("Nope"), nullptr);
    // An object made by hand has no template to build from, so the result is null and the logged
    // error names it.
    EXPECT_EQ(Instantiate(GameObject::Create("handmade")), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Nope"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "handmade"));
}

TEST(EngineLifecycle, PendingDestroysOfObjectsThatWentAnotherWayAreDropped) {
    Engine e;
    struct Part : Behaviour {};
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&parent->transform());
    Part* part = child->AddComponent<Part>();
    // The child now has a delayed destroy of its own, its part has one too, and the parent's
    // removal takes both away. The entries left over must not touch objects that are already gone.
    Destroy(child, 1.f);  // still waiting when its parent takes it along
    Destroy(part);        // queued for the same frame as the parent
    Destroy(parent);
    e.RunFrame(0.02f);
    EXPECT_TRUE(e.objects().empty());
    // Sixty frames of 0.02 s make 1.2 s, which is past the one-second delay.
    for (int i = 0; i < 60; ++i) e.RunFrame(0.02f);  // the delayed entry comes due: nothing to do
    EXPECT_TRUE(e.objects().empty());

    GameObject* keep = GameObject::Create("keep");
    // Destroying a component removes it alone; its object lives on.
    Destroy(keep->AddComponent<Part>());
    e.RunFrame(0.02f);
    EXPECT_EQ(keep->GetComponent<Part>(), nullptr);
    EXPECT_TRUE(keep->alive());
}

namespace {

// Hides its own object from Start, as a popup that shuts itself on its first frame does.
class HidesItselfOnStart : public Behaviour {
  public:
    // Runs while the engine is working through the behaviours waiting to start, so it disables one
    // of them in the middle of that pass.
    void Start() override { gameObject().SetActive(false); }
};

}  // namespace

TEST(EngineLifecycle, ABehaviourDisabledInItsStartDoesNotCostTheNextOneItsStart) {
    std::vector<std::string> j;
    Engine e;
    {
        // Holds back all three so that they wake together and wait for Start in the same frame,
        // with the popup ahead of the two recorders.
        Engine::BuildScope scope(e);
        GameObject::Create("popup")->AddComponent<HidesItselfOnStart>();
        GameObject::Create("next")->AddComponent<Recorder>(&j);
        GameObject::Create("after")->AddComponent<Recorder>(&j);
    }
    e.RunFrame(kFrame);
    e.RunFrame(kFrame);
    EXPECT_EQ(Only(j, "next."),
              (std::vector<std::string>{"next.Awake", "next.OnEnable", "next.Start",
                                        "next.FixedUpdate", "next.Update", "next.LateUpdate",
                                        "next.FixedUpdate", "next.Update", "next.LateUpdate"}));
    // Nine entries: Awake, OnEnable and Start once, then three phases in each of two frames.
    EXPECT_EQ(Only(j, "after.").size(), 9u);
}
