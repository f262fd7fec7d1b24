/*
 * Runs the game frame by frame and owns the order in which behaviours, subsystems and scene
 * changes get their turn. RunFrame advances the clocks, then goes through input, fixed steps,
 * updates, scheduled calls, routines, late updates and drawing. World shifts, queued destroys and
 * scene loads wait for endOfFrame, when no phase is walking its list. Run repeats this until a
 * quit or a frame limit, and Shutdown takes the objects down while the subsystems still exist.
 */
#include "engine/core/Engine.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "engine/core/FramePacer.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;

// The CPU time the calling thread has used, in milliseconds.
double ThreadCpuMs() {
    timespec t{};
    // Counts only time this thread spends running, so sleeping in the pacer or waiting on a driver
    // adds nothing.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(config),
      random_(config.seed),
      window_(std::make_unique<NullWindow>(config.screenWidth, config.screenHeight)),
      previous_(gCurrent) {
    // previous_ was saved in the initialiser list, before this line replaces the pointer. Engines
    // may therefore nest, as long as they are destroyed in reverse order.
    gCurrent = this;
}

Engine::~Engine() {
    // Goes first, because OnApplicationQuit and the destroys may still call on routines,
    // subsystems and the current engine.
    Shutdown();
    routines_.Clear();
    subsystems_.clear();
    gCurrent = previous_;
}

Engine& Engine::current() {
    return *gCurrent;
}
Engine* Engine::currentOrNull() {
    return gCurrent;
}

void Engine::SetWindow(std::unique_ptr<Window> window) {
    // A null window is ignored, so window_ keeps pointing at a usable one, at first the
    // NullWindow.
    if (window) window_ = std::move(window);
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::compactPhase(int p) {
    PhaseList& list = phases_[p];
    if (!list.dirty) return;
    // Closes the gaps in place and keeps the order, updating each behaviour's slot as it moves.
    // For example [A, null, B] becomes [A, B], and B's slot goes from 2 to 1.
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.items.size(); ++r) {
        Behaviour* b = list.items[r];
        if (!b) continue;
        b->phaseSlot_[p] = static_cast<std::int32_t>(w);
        list.items[w++] = b;
    }
    list.items.resize(w);
    list.dirty = false;
}

// Calls one per-frame method on every behaviour of the phase that existed when the phase began.
template <class Call>
void Engine::runPhase(int p, Call call) {
    // Phases 0 to 3 give bits 1, 2, 4 and 8, matching the kSkip constants in Behaviour. The two
    // orders must stay the same.
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << p);
    const std::size_t n = phases_[p].items.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Read by index each time, because a call may add behaviours and move the list's storage.
        Behaviour* b = phases_[p].items[i];
        if (!b || !b->started_) continue;
        call(*b);
        if (b->skip_ & bit) removeFromPhase(*b, p);  // it turned out not to use this phase
    }
    compactPhase(p);
}

void Engine::pollInput() {
    input_.BeginFrame();
    bool closed = false;
    window_->PollEvents(input_, closed);
    if (closed) RequestQuit("window closed");
    if (script_ && script_->Deliver(time_.frameCount, input_,
                                    {float(window_->width()), float(window_->height())}))
        RequestQuit("input script");
    if (inputHook_) {
        input_.MuteListener(true);  // a bot's input is its own again on a replay
        inputHook_(input_);
        input_.MuteListener(false);
    }
    // Runs after the window, the script and the hook have delivered, so gestures are worked out
    // from the frame's complete input.
    input_.AdvanceGestures();
    for (auto& s : subsystems_) s->OnInput(input_);
}

void Engine::runStarts() {
    // Starting may enable more behaviours; they start in this same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        // A behaviour disabled again before its turn is passed over, and the clear below drops its
        // entry.
        if (!b || b->started_ || !b->enabledCalled_) continue;
        b->started_ = true;
        b->Start();
    }
    startQueue_.clear();
}

void Engine::runFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // Time short of a full step is carried over: with a step of 0.02, a frame of 0.05 runs two
    // steps and leaves 0.01. The small tolerance keeps rounding from delaying a step that is due.
    while (fixedAccumulator_ >= step - 1e-9) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        // Repeated in each step, so a behaviour enabled by an earlier step gets its Start before
        // its first FixedUpdate.
        runStarts();
        runPhase(0, [](Behaviour& b) { b.FixedUpdate(); });
        for (auto& s : subsystems_) s->OnFixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
    }
}

void Engine::runUpdates() {
    runStarts();
    runPhase(1, [](Behaviour& b) { b.Update(); });
}

void Engine::runLateUpdates() {
    runPhase(2, [](Behaviour& b) { b.LateUpdate(); });
}

void Engine::runGUI() {
    for (auto& s : subsystems_) s->OnRender();
    runPhase(3, [](Behaviour& b) { b.OnGUI(); });
    for (auto& s : subsystems_) s->OnAfterGUI();
}

void Engine::shiftWorld(const Vector3& delta) {
    // Only roots are moved, since children follow their parents. With a delta of 100 on z, a root
    // at 120 goes to 20 while worldOrigin_ grows by 100, so their sum is unchanged.
    for (auto& o : objects_)
        if (o->alive() && !o->transform().parent())
            o->transform().setPosition(o->transform().position() - delta);
    for (auto& s : subsystems_) s->OnWorldShifted(delta);
    // Gathered as weak references before the first callback, because a callback may create or
    // destroy objects.
    std::vector<Ref<Behaviour>> listeners;
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) listeners.emplace_back(b);
    for (auto& b : listeners)
        if (b) b->OnWorldShifted(delta);
    worldOrigin_ += glm::dvec3(delta);
}

void Engine::endOfFrame() {
    if (pendingShift_ != Vector3{0, 0, 0}) shiftWorld(std::exchange(pendingShift_, {0, 0, 0}));
    for (auto& s : subsystems_) s->OnEndOfFrame();
    // Components first: their objects may be going too. The queues hold weak references, so an
    // entry whose object went some other way (a parent's destroy, a scene load) is just dropped.
    for (auto& c : std::exchange(componentDestroyQueue_, {}))
        if (c) destroyComponentNow(c.get());
    std::vector<GameObject*> due;
    std::erase_if(destroyQueue_, [&](auto& e) {
        if (!e.first) return true;
        // A negative time means no delay. Others are compared with scaled time, so a delayed
        // destroy stands still at time scale 0.
        if (e.second >= 0 && time_.time < e.second) return false;  // a delayed destroy waits
        due.push_back(e.first.get());
        return true;
    });
    // Nothing is freed before the erase below, so every pointer in `due` stays valid; one that an
    // earlier entry's subtree already took is no longer alive.
    for (GameObject* obj : due)
        if (obj->alive()) destroyNow(obj);
    if (!due.empty()) std::erase_if(objects_, [](auto& o) { return !o->alive(); });
    // Taken last, so the old scene finishes its frame and its destroys before it is replaced.
    const int load = scenes_.TakeDueLoad();
    if (load >= 0) performLoad(load);
}

void Engine::unloadScene() {
    // Subsystems are told first, while the old scene's objects still exist.
    for (auto& s : subsystems_) s->OnSceneUnloading();
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->keepAcrossLoads_ && o->alive())
            roots.push_back(o.get());
    for (GameObject* r : roots)
        if (r->alive()) destroyNow(r);
    std::erase_if(objects_, [](auto& o) { return !o->alive(); });
    // The erase above has freed the objects, so their weak references are now null and can be
    // dropped.
    std::erase_if(destroyQueue_, [](auto& e) { return !e.first; });
}

void Engine::performLoad(int index) {
    unloadScene();
    // A new scene is built at its own coordinates: the origin starts over (objects kept across
    // loads keep the positions they have).
    worldOrigin_ = {0, 0, 0};
    pendingShift_ = {0, 0, 0};
    {
        BuildScope scope(*this);
        const auto& build = scenes_.builder(index);
        if (build) build();
        if (const auto& shared = scenes_.sharedContent()) shared();
    }
    scenes_.CompleteLoad(index);
    for (auto& s : subsystems_) s->OnSceneLoaded();
}

// Loads at once instead of at the end of the frame, so pointers to the old scene's objects are no
// longer valid when it returns.
void Engine::LoadSceneNow(const std::string& sceneName) {
    if (const SceneInfo* info = scenes_.FindByName(sceneName))
        performLoad(info->buildIndex);
    else
        Debug::LogError("Scene '", sceneName, "' couldn't be loaded because it is not registered");
}

void Engine::LoadSceneNow(int index) {
    if (scenes_.FindByIndex(index))
        performLoad(index);
    else
        Debug::LogError("Scene with build index ", index, " couldn't be loaded: no such scene");
}

void Engine::RunFrame(float realDeltaTime) {
    Engine* saved = gCurrent;
    gCurrent = this;
    const float unscaled = std::clamp(realDeltaTime, 0.f, config_.maximumDeltaTime);
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.smoothDeltaTime = time_.smoothDeltaTime * 0.8f + unscaled * 0.2f;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaled;
    // Takes the unclamped step, unlike the other clocks. With a maximum of 0.1 and a time scale of
    // 0.5, a 0.5 s stall adds 0.05 to time, 0.1 to unscaledTime and 0.5 here.
    time_.realtimeSinceStartup += realDeltaTime;

    input_.FrameStep(realDeltaTime);  // a recorder keeps it, so a replay runs the same frame
    pollInput();
    runFixedSteps();
    runUpdates();
    scheduler_.RunDue();
    routines_.ResumeDue();
    for (auto& s : subsystems_) s->OnAfterRoutines(time_.deltaTime, time_.unscaledDeltaTime);
    runLateUpdates();
    runGUI();
    endOfFrame();
    // Counted last, so a NextFrame wait begun during this frame holds this frame's number and ends
    // on a later one.
    ++time_.frameCount;
    gCurrent = saved;
}

void Engine::Run(std::uint64_t maxFrames, const std::function<void()>& onFrame) {
    using Clock = std::chrono::steady_clock;
    using Ms = std::chrono::duration<double, std::milli>;
    const bool windowed = !config_.headless;
    std::optional<FramePacer> pacer;
    if (windowed && frameRateCap_ > 0) pacer.emplace(frameRateCap_);
    auto last = Clock::now();
    auto lastShown = last;
    std::uint64_t frames = 0;
    while (!quitRequested_ && (maxFrames == 0 || frames < maxFrames)) {
        const auto start = Clock::now();
        const double cpuStart = frameTimeHook_ ? ThreadCpuMs() : 0;
        float dt = config_.headlessFrameStep;
        if (windowed) {
            // Measured from start to start, so it includes the pacer's wait. Headless runs keep
            // the configured step and do not depend on the real clock.
            dt = std::chrono::duration<float>(start - last).count();
            last = start;
        }
        if (script_) script_->StepFor(time_.frameCount, dt);  // a replay's recorded steps
        presentedAt_.reset();
        RunFrame(dt);
        ++frames;
        if (onFrame) onFrame();
        if (frameTimeHook_) {
            // Shown at its present (NoteFramePresented), or, when nothing said so, once RunFrame
            // is done (which presents the frame).
            const auto shown = presentedAt_.value_or(Clock::now());
            // Start to shown, CPU time, and shown to shown. A frame begun at 100 ms and shown at
            // 112, after one shown at 96, reports 12 and 16 for the first and last.
            frameTimeHook_({Ms(shown - start).count(), ThreadCpuMs() - cpuStart,
                            Ms(shown - lastShown).count()});
            lastShown = shown;
        }
        if (pacer) pacer->Wait();
    }
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set before any callback runs, so a further call, such as the destructor's, returns at once.
    shutDown_ = true;
    Engine* saved = gCurrent;
    gCurrent = this;
    std::vector<Ref<Behaviour>> quitting;
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabledCalled_)
                quitting.emplace_back(b);
    for (auto& b : quitting)
        if (b) b->OnApplicationQuit();
    // Unlike unloadScene, this also takes the roots kept across loads.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform().parent() && o->alive()) roots.push_back(o.get());
    for (GameObject* r : roots)
        if (r->alive()) destroyNow(r);
    objects_.clear();
    scheduler_.Clear();
    gCurrent = saved;
}

}  // namespace engine
