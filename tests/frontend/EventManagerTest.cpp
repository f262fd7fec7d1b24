/*
 * Tests the dispatcher that keeps, for each event type, an ordered list of listener objects with a
 * handler name, and calls those handlers by name when an event is dispatched. Small listener
 * components write down what reached them, and a captured log shows the warnings and debug lines.
 * A type and its listeners have separate lives: removing listeners leaves the type known, while
 * deleting the type or quitting forgets it. The fixture's dispatcher outlives scene loads, so the
 * tests can load scenes around it and watch what happens to listeners that die.
 */
#include "frontend/EventManager.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "tests/missions/MissionsTestSupport.h"

namespace {

using engine::GameObject;
using engine::LogLevel;

// A listener behaviour that writes down which of its handlers ran, with the event's argument.
class Ear : public engine::Behaviour {
  public:
    std::vector<std::string> heard;
    // The "?" stands in for a null event, so a handler called without one shows up as a failed
    // comparison and not as a crash.
    void First(const CustomEvent* evt) {
        heard.push_back("First:" + (evt ? evt->type() : std::string("?")));
    }
    void Second(const CustomEvent* evt) {
        heard.push_back("Second:" + (evt ? evt->type() : std::string("?")));
    }
    // Makes the handlers callable by name. The strings given to addEventListener must match these
    // entries, not the C++ names.
    LR_METHODS(Ear, {"First", &Ear::First}, {"Second", &Ear::Second})
};

class EventManagerTest : public missionstest::MissionsFixture {
  protected:
    // The two scenes hold nothing but a marker, so switching between them destroys what a test
    // created in the old scene and adds no listeners of its own.
    EventManagerTest() {
        eng_.scenes().Register("One", 0, [] { GameObject::Create("OneMarker"); });
        eng_.scenes().Register("Two", 1, [] { GameObject::Create("TwoMarker"); });
        events = GameObject::Create("Events")->AddComponent<EventManager>();
    }
    Ear* NewEar(const char* name) { return GameObject::Create(name)->AddComponent<Ear>(); }
    // LoadScene only asks for the change; the frames let it happen and let the dispatcher react.
    void Load(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        Frames(2);
    }
    // A raw pointer is enough because the dispatcher survives scene loads.
    EventManager* events;
};

TEST_F(EventManagerTest, OneRegistrationPerObjectWhateverTheHandler) {
    engine::ScopedMemoryLog log;
    Ear* ear = NewEar("Ear");
    EXPECT_TRUE(events->addEventListener(std::string("ping"), &ear->gameObject(), "First"));
    // The list is keyed by object, so a different handler name does not make a second
    // registration. The first handler stays, as the dispatch below shows.
    EXPECT_FALSE(events->addEventListener(std::string("ping"), &ear->gameObject(), "Second"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning,
                              "Event Manager: Listener: Ear is already in list for event: ping"));
    events->dispatchEvent(CustomEvent("ping"));
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"First:ping"}));
}

TEST_F(EventManagerTest, DispatchFollowsRegistrationOrderAndAlwaysAnswersFalse) {
    Ear* a = NewEar("A");
    Ear* b = NewEar("B");
    GameObject* deaf = GameObject::Create("Deaf");  // no handler of that name: skipped quietly
    events->addEventListener(std::string("ping"), &b->gameObject(), "Second");
    events->addEventListener(std::string("ping"), deaf, "First");
    events->addEventListener(std::string("ping"), &a->gameObject(), "First");
    std::vector<std::string>* order = &b->heard;
    // The answer is false even though two handlers ran, so callers cannot use it to learn whether
    // anyone listened. The event here is a CustomEvents, which the dispatcher takes as well as a
    // CustomEvent.
    EXPECT_FALSE(events->dispatchEvent(CustomEvents("ping")));
    EXPECT_EQ(*order, (std::vector<std::string>{"Second:ping"}));
    EXPECT_EQ(a->heard, (std::vector<std::string>{"First:ping"}));
}

TEST_F(EventManagerTest, WarningsAndDebugLinesAsWritten) {
    struct Case {
        const char* what;
        std::function<void(EventManager&)> act;
        LogLevel level;
        const char* line;
    };
    // The cases share one dispatcher and run in order, so each uses an event type of its own. A
    // type recorded by one is still known in the next.
    const std::vector<Case> cases{
        {"no type", [](EventManager& e) { e.addEventListener(std::nullopt, nullptr, "f"); },
         LogLevel::Warning,
         "Event Manager: AddListener failed due to no listener or event name specified."},
        {"unknown type", [](EventManager& e) { e.dispatchEvent(CustomEvent("nobody")); },
         LogLevel::Warning, "Event Manager: Event \"nobody\" triggered has no listeners!"},
        {"empty list",
         [](EventManager& e) {
             // Recording makes the type known without a listener. That turns the "has no
             // listeners" warning for an unknown type into an ordinary debug line with a count of
             // 0.
             e.recordEvent("quiet");
             e.dispatchEvent(CustomEvent("quiet"));
         },
         LogLevel::Info, "Event Manager: Event quiet dispatched to 0 listeners."},
        {"one listener",
         [](EventManager& e) {
             // S has no component to handle "First", yet the line says 1 listener: the count is of
             // registrations, not of handlers that ran.
             e.addEventListener(std::string("solo"), GameObject::Create("S"), "First");
             e.dispatchEvent(CustomEvent("solo"));
         },
         LogLevel::Info, "Event Manager: Event solo dispatched to 1 listener."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::ScopedMemoryLog log;
        c.act(*events);
        EXPECT_TRUE(log->Contains(c.level, c.line));
    }
    engine::ScopedMemoryLog quiet;
    events->recordEvent("quiet");
    events->dispatchEvent(CustomEvent("quiet"));
    EXPECT_FALSE(quiet->Contains(LogLevel::Warning, "has no listeners"));
    // With both switches off, the unknown type must lose its warning and the known one its debug
    // line. The next log is a fresh capture, so lines written before this do not count.
    events->allowWarningOutputs = events->allowDebugOutputs = false;
    engine::ScopedMemoryLog silent;
    events->dispatchEvent(CustomEvent("nobody"));
    events->dispatchEvent(CustomEvent("quiet"));
    EXPECT_FALSE(silent->Contains(LogLevel::Warning, "Event Manager"));
    EXPECT_FALSE(silent->Contains(LogLevel::Info, "Event Manager"));
}

TEST_F(EventManagerTest, RecordsChecksAndDeletes) {
    GameObject* obj = GameObject::Create("Obj");
    EXPECT_FALSE(events->checkForEvent("t"));
    // The answer is false, but asking has a side effect: the type is known from here on, as the
    // next check shows.
    EXPECT_FALSE(events->checkForListener("t", obj));  // records the type on the way
    EXPECT_TRUE(events->checkForEvent("t"));
    EXPECT_TRUE(events->addEventListener(std::string(""), obj, "First"));  // "" is a type
    EXPECT_TRUE(events->deleteEvent("t"));
    // The second call finds nothing left to delete, so the result tells whether the type was
    // known.
    EXPECT_FALSE(events->deleteEvent("t"));
    engine::ScopedMemoryLog log;
    events->dispatchEvent(CustomEvent("t"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Event Manager: Event \"t\" triggered"));
    // Two different reasons for false: here the type was never recorded, and on the next line the
    // type exists but the object is not in its list.
    EXPECT_FALSE(events->removeEventListener("never", obj));
    EXPECT_FALSE(events->removeEventListener("", GameObject::Create("Other")));
    EXPECT_TRUE(events->removeEventListener("", obj));
    // Taking out the last listener leaves the type in place with an empty list.
    EXPECT_TRUE(events->checkForEvent(""));
}

TEST_F(EventManagerTest, RemoveAllKeepsTheTypes) {
    Ear* ear = NewEar("Ear");
    Ear* other = NewEar("Other");
    // Both objects listen to both types, so the removal has to go through every type and must
    // leave the other object's entries alone.
    for (const char* type : {"a", "b"}) {
        events->addEventListener(std::string(type), &ear->gameObject(), "First");
        events->addEventListener(std::string(type), &other->gameObject(), "Second");
    }
    events->removeAllEventListeners(&ear->gameObject());
    for (const char* type : {"a", "b"}) {
        EXPECT_TRUE(events->checkForEvent(type));
        // A fatal check, because the next line reads element 0 and would run past an empty list.
        ASSERT_EQ(events->listenersOf(type).size(), 1u);
        EXPECT_EQ(events->listenersOf(type)[0].listener.get(), &other->gameObject());
    }
}

TEST_F(EventManagerTest, AnInactiveListenerIsSkippedAndKept) {
    Ear* ear = NewEar("Ear");
    events->addEventListener(std::string("ping"), &ear->gameObject(), "First");
    ear->gameObject().SetActive(false);
    events->dispatchEvent(CustomEvent("ping"));
    EXPECT_TRUE(ear->heard.empty());
    EXPECT_EQ(events->listenersOf("ping").size(), 1u);
    ear->gameObject().SetActive(true);
    events->dispatchEvent(CustomEvent("ping"));
    // One entry and not two: the event sent while the object was inactive was dropped, not kept
    // for later.
    EXPECT_EQ(ear->heard.size(), 1u);
}

TEST_F(EventManagerTest, SceneLoadsDropTheDeadUnlessCleanUpIsOff) {
    for (const bool cleanUp : {true, false}) {
        SCOPED_TRACE(cleanUp);
        events->allowAutoCleanUp = cleanUp;
        // Gone has to be created inside scene One, so that loading Two destroys it while its
        // registration is still in the list.
        Load("One");
        NewEar("Gone");
        events->addEventListener(std::string("ping"), GameObject::Find("Gone"), "First");
        Load("Two");
        EXPECT_TRUE(EventManager::instance);  // it survived the load
        EXPECT_TRUE(events->checkForEvent("ping"));
        // With clean-up on, the load removes the dead entry but keeps the type. With it off, the
        // entry stays with a listener that no longer exists.
        EXPECT_EQ(events->listenersOf("ping").size(), cleanUp ? 0u : 1u);
        events->dispatchEvent(CustomEvent("ping"));  // a dead listener is skipped
        // The dispatcher is shared by both rounds, so the type and any dead entry are dropped
        // before the next one.
        events->deleteEvent("ping");
    }
}

TEST_F(EventManagerTest, ASecondDispatcherDestroysItself) {
    engine::ScopedMemoryLog log;
    // Held weakly: the object is gone after the frame, and a raw pointer would read freed memory.
    engine::Ref<GameObject> second = GameObject::Create("Events2");
    second->AddComponent<EventManager>();
    // The second dispatcher removes its whole object, not just its component, and the object is
    // gone by the end of this frame.
    Frames(1);
    EXPECT_EQ(EventManager::instance.get(), events);
    EXPECT_FALSE(second);
    EXPECT_TRUE(
        log->Contains(LogLevel::Warning, "Only a single instance of Events2 should exists!"));
}

TEST_F(EventManagerTest, QuitEmptiesTheRegistry) {
    events->recordEvent("x");
    // Called directly, so the clearing is tested without ending the engine that the fixture still
    // needs.
    events->OnApplicationQuit();
    EXPECT_FALSE(events->checkForEvent("x"));
}

}  // namespace
