// Engine — the world the game runs in: objects, behaviours, the frame loop and the subsystems.
//
// One Engine exists at a time (the executable's, or a test's); game code reaches it through the
// static facades (Time, Input, SceneManager, Physics ...), which forward to Engine::current().
//
// One frame, in order:
//   input (window events, script, key swipes) -> fixed steps (pending Starts, FixedUpdate, then
//   each subsystem's OnFixedStep: physics and contacts), as many as the accumulated scaled time
//   asks -> pending Starts, Update -> scheduled calls -> timed routines -> subsystems'
//   OnAfterRoutines (tweens) -> LateUpdate -> subsystems' OnRender, OnGUI of behaviours,
//   subsystems' OnAfterGUI -> end of frame (destroys, scene loads).
// Behaviours enabled during a frame's Update first run (Start, Update) in the next frame.
// The engine owns the pieces it drives: the Scheduler (scheduled calls), the RoutineRunner (timed
// routines), the input script (InputScript) and the random source (Random); their headers say
// how each works. The objects' lifecycle is in EngineObjects.cpp, the frame loop in Engine.cpp.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameTimes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/InputScript.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Window.h"

namespace engine {

// A service the frame loop drives (physics, tweens, rendering, audio). Override what you need.
class Subsystem {
  public:
    virtual ~Subsystem() = default;
    // Right after the frame's input arrived, before any game code runs.
    virtual void OnInput(InputState& input) {}
    virtual void OnFixedStep(float fixedDeltaTime) {}
    virtual void OnAfterRoutines(float deltaTime, float unscaledDeltaTime) {}
    virtual void OnRender() {}
    virtual void OnAfterGUI() {}
    virtual void OnEndOfFrame() {}
    // Before the objects of the current scene are destroyed / after a new scene was built.
    virtual void OnSceneUnloading() {}
    virtual void OnSceneLoaded() {}
    // An object is about to be freed (its components' OnDetached already ran).
    virtual void OnObjectDestroyed(GameObject& obj) {}
    // Every object was just moved by -delta (Engine::ShiftWorld): world positions the subsystem
    // keeps (a body's pose from the last step, a tween's world target) must move the same way.
    virtual void OnWorldShifted(const Vector3& delta) {}
};

struct EngineConfig {
    bool headless = true;
    float headlessFrameStep = 1.f / 60.f;  // seconds of real time per headless frame
    float maximumDeltaTime = 1.f / 3.f;    // frame time is clamped to this
    std::uint64_t seed = 0;
    int screenWidth = 1280;
    int screenHeight = 720;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    const EngineConfig& config() const { return config_; }

    // Subsystems, owned by the engine; driven in the order they were added.
    template <class T, class... Args>
    T& AddSubsystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        subsystems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* GetSubsystem() const {
        for (auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    void SetWindow(std::unique_ptr<Window> window);
    Window& window() { return *window_; }

    // Runs one frame with `realDeltaTime` seconds of real time elapsed.
    void RunFrame(float realDeltaTime);
    // Runs frames until quit or `maxFrames` (0 = no limit). Headless frames use the fixed step;
    // windowed frames use the measured time; the input script's step lines, when it has them,
    // win over both (a replay runs each frame with its recorded step). Every frame's step is
    // told to the input listener. `onFrame` runs after each frame (reports, screenshots).
    void Run(std::uint64_t maxFrames, const std::function<void()>& onFrame = {});
    // Windowed runs wait between frames to hold this many frames per second (FramePacer); 0 (the
    // default) lets them run as fast as they come, for a window whose vsync paces them.
    void SetFrameRateCap(double framesPerSecond) { frameRateCap_ = framesPerSecond; }
    double frameRateCap() const { return frameRateCap_; }
    // Told, after each frame of Run, what it cost (FrameTimes.h): --frame-times.
    void SetFrameTimeHook(std::function<void(const FrameTime&)> hook) {
        frameTimeHook_ = std::move(hook);
    }
    // Said by whatever shows the frame, right after it did: the frame times take the frame as
    // shown then, not at the end of its work (a scene load at the end of a frame comes after its
    // present, and the player waits for it until the next one).
    void NoteFramePresented() { presentedAt_ = std::chrono::steady_clock::now(); }
    // When the last frame that said so was shown.
    std::optional<std::chrono::steady_clock::time_point> presentedAt() const {
        return presentedAt_;
    }
    // The first reason given is kept: "quit", "window closed", "input script" ...
    void RequestQuit(std::string reason = "quit") {
        if (!quitRequested_) quitReason_ = std::move(reason);
        quitRequested_ = true;
    }
    bool quitRequested() const { return quitRequested_; }
    const std::string& quitReason() const { return quitReason_; }
    // Sends OnApplicationQuit to every behaviour, then destroys all objects.
    void Shutdown();

    // Floating origin. Single-precision positions lose their fine steps far from the origin (at
    // z = 580 000 they are 1/16 apart), so a long run moves the whole world back now and then:
    // RequestWorldShift(delta) moves every root object by -delta at the end of the frame (before
    // destroys and scene loads), tells the subsystems and the behaviours (OnWorldShifted), and
    // adds delta to worldOrigin(), the exact (double) position of the current origin in the
    // world as it was at the start. A true position is worldOrigin() + position(). Requests in one
    // frame add up. Choose deltas that floats hold exactly (whole numbers), so nothing drifts.
    void RequestWorldShift(const Vector3& delta) { pendingShift_ += delta; }
    const glm::dvec3& worldOrigin() const { return worldOrigin_; }

    TimeState& time() { return time_; }
    InputState& input() { return input_; }
    SceneManager& scenes() { return scenes_; }
    ResourceRegistry& resources() { return resources_; }
    RandomSource& random() { return random_; }
    // Calls by name (Behaviour::Invoke ...) and timed routines (Behaviour::StartCoroutine ...).
    Scheduler& scheduler() { return scheduler_; }
    RoutineRunner& routines() { return routines_; }
    InputScript* inputScript() { return script_.get(); }
    void SetInputScript(std::unique_ptr<InputScript> script) { script_ = std::move(script); }
    // A bot or test hook that feeds input right after the window and the script.
    void SetInputHook(std::function<void(InputState&)> hook) { inputHook_ = std::move(hook); }
    const std::function<void(InputState&)>& inputHook() const { return inputHook_; }
    int sleepTimeout = 0;

    // Objects.
    GameObject* CreateObject(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* FindObject(std::string_view name) const;
    void DestroyObject(GameObject* obj, float delay = 0);
    void DestroyComponent(Component* c);
    void KeepAcrossLoads(GameObject* obj);
    std::size_t activeBehaviourCount() const;

    // While a build scope is open, Awake / OnEnable of new behaviours wait until the outermost
    // scope closes, so that a scene builder or template recipe can set fields first, as an editor
    // would. Scene loads and Instantiate open one themselves; tests that build by hand may too.
    class BuildScope {
      public:
        explicit BuildScope(Engine& e) : e_(e) { ++e_.buildDepth_; }
        ~BuildScope() { e_.endBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Engine& e_;
    };

    // Loads a scene right away (start-up, tests); normal loads go through SceneManager requests.
    void LoadSceneNow(const std::string& name);
    void LoadSceneNow(int index);

    // Lifecycle plumbing (used by GameObject and Behaviour).
    void OnComponentAttached(GameObject& obj, Component& c);
    void RefreshBehaviour(Behaviour& b);  // enable/disable per active-and-enabled state
    void NotifyActiveChanged(GameObject& obj);

  private:
    void pollInput();
    void runFixedSteps();
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void runGUI();
    void endOfFrame();
    template <class Call>
    void runPhase(int phase, Call call);
    void removeFromPhase(Behaviour& b, int phase);
    void compactPhase(int phase);
    void endBuild();
    void performLoad(int index);
    void enableBehaviour(Behaviour& b);
    void disableBehaviour(Behaviour& b);
    void destroyNow(GameObject* obj);
    void destroyComponentNow(Component* c);
    void unloadScene();
    void shiftWorld(const Vector3& delta);
    void dropCallsAndRoutines(Behaviour& b);

    EngineConfig config_;
    TimeState time_;
    InputState input_;
    SceneManager scenes_;
    ResourceRegistry resources_;
    RandomSource random_;
    Scheduler scheduler_{time_};
    RoutineRunner routines_{time_};
    std::unique_ptr<Window> window_;
    std::unique_ptr<InputScript> script_;
    std::function<void(InputState&)> inputHook_;
    std::function<void(const FrameTime&)> frameTimeHook_;
    std::optional<std::chrono::steady_clock::time_point> presentedAt_;  // this frame's, if shown
    double frameRateCap_ = 0;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Active-and-enabled behaviours per frame phase (fixed, update, late, GUI), in enable order.
    // Removals leave a null slot that the end of the phase compacts away.
    struct PhaseList {
        std::vector<Behaviour*> items;
        bool dirty = false;
    };
    PhaseList phases_[4];
    std::size_t enabledCount_ = 0;
    std::vector<Behaviour*> startQueue_;                            // awaiting Start
    std::vector<std::pair<Ref<GameObject>, double>> destroyQueue_;  // time < 0: now
    std::vector<Ref<Component>> componentDestroyQueue_;
    double fixedAccumulator_ = 0;
    int buildDepth_ = 0;
    std::vector<Ref<Behaviour>> pendingAwake_;
    bool quitRequested_ = false;
    std::string quitReason_;
    bool shutDown_ = false;
    Vector3 pendingShift_{0, 0, 0};
    glm::dvec3 worldOrigin_{0, 0, 0};
    Engine* previous_ = nullptr;
};

template <class T>
T* FindObjectOfType() {
    for (auto& o : Engine::current().objects())
        if (o->activeInHierarchy() && !o->destroyPending())
            if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (auto& o : Engine::current().objects())
        if (o->activeInHierarchy() && !o->destroyPending())
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

}  // namespace engine
