#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
}

struct Engine::Invocation {
    Ref<Behaviour> target;
    std::string method;
    double due = 0;
    float repeat = 0;
    bool cancelled = false;
};

struct Engine::Routine {
    Ref<Behaviour> owner;
    const Behaviour* ownerKey = nullptr;  // identity, valid for comparison only
    CoroutineId id = 0;
    Coroutine::Handle handle;
    std::uint64_t lastResumeFrame = 0;
    bool stopped = false;
    bool running = false;
    ~Routine() {
        if (handle) handle.destroy();
    }
};

Engine::Engine(EngineConfig config)
    : config_(config),
      random_(config.seed),
      window_(std::make_unique<NullWindow>(config.screenWidth, config.screenHeight)),
      previous_(gCurrent) {
    gCurrent = this;
}

Engine::~Engine() {
    Shutdown();
    routines_.clear();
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
    if (window) window_ = std::move(window);
}

// ---------------------------------------------------------------------------------------------
// Objects and lifecycle

GameObject* Engine::CreateObject(std::string objName) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(objName)));
    return objects_.back().get();
}

GameObject* Engine::FindObject(std::string_view objName) const {
    const auto slash = objName.find('/');
    const std::string_view head = objName.substr(0, slash);
    for (auto& o : objects_) {
        if (!o->activeInHierarchy() || o->destroyPending() || o->name != head) continue;
        if (slash == std::string_view::npos) return o.get();
        if (o->transform().parent()) continue;  // a path starts at a root
        Transform* t = o->transform().Find(objName.substr(slash + 1));
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

void Engine::OnComponentAttached(GameObject& obj, Component& c) {
    c.OnAttached();
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    if (buildDepth_ > 0) {
        pendingAwake_.emplace_back(b);
        return;
    }
    RefreshBehaviour(*b);
}

void Engine::endBuild() {
    if (--buildDepth_ > 0) return;
    // Wake what the build made, in creation order. Awake may build more; those join the queue.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Behaviour* b = pendingAwake_[i].get();
        if (b) RefreshBehaviour(*b);
    }
    pendingAwake_.clear();
}

void Engine::RefreshBehaviour(Behaviour& b) {
    if (buildDepth_ > 0 && !b.awoken_) return;  // woken when the build closes
    GameObject& obj = b.gameObject();
    if (obj.destroyPending()) return;
    if (!b.awoken_ && obj.activeInHierarchy()) {
        b.awoken_ = true;
        b.Awake();
        if (!b.alive()) return;
    }
    const bool should = b.enabled_ && obj.activeInHierarchy() && b.awoken_;
    if (should && !b.enabledCalled_)
        enableBehaviour(b);
    else if (!should && b.enabledCalled_)
        disableBehaviour(b);
}

void Engine::NotifyActiveChanged(GameObject& obj) {
    for (auto& c : obj.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) RefreshBehaviour(*b);
}

void Engine::enableBehaviour(Behaviour& b) {
    b.enabledCalled_ = true;
    ++enabledCount_;
    for (int p = 0; p < 4; ++p) {
        if (b.skip_ & (1u << p)) continue;
        b.phaseSlot_[p] = static_cast<std::int32_t>(phases_[p].items.size());
        phases_[p].items.push_back(&b);
    }
    if (!b.started_) startQueue_.push_back(&b);
    b.OnEnable();
}

void Engine::removeFromPhase(Behaviour& b, int p) {
    if (b.phaseSlot_[p] < 0) return;
    phases_[p].items[static_cast<std::size_t>(b.phaseSlot_[p])] = nullptr;
    b.phaseSlot_[p] = -1;
    phases_[p].dirty = true;
}

void Engine::disableBehaviour(Behaviour& b) {
    b.enabledCalled_ = false;
    --enabledCount_;
    for (int p = 0; p < 4; ++p) removeFromPhase(b, p);
    std::erase(startQueue_, &b);
    b.OnDisable();
}

void Engine::compactPhase(int p) {
    PhaseList& list = phases_[p];
    if (!list.dirty) return;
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
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << p);
    const std::size_t n = phases_[p].items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = phases_[p].items[i];
        if (!b || !b->started_) continue;
        call(*b);
        if (b->skip_ & bit) removeFromPhase(*b, p);  // it turned out not to use this phase
    }
    compactPhase(p);
}

std::size_t Engine::activeBehaviourCount() const {
    return enabledCount_;
}

void Engine::DestroyObject(GameObject* obj, float delay) {
    if (!obj || obj->destroyPending_) return;
    if (delay > 0) {
        destroyQueue_.emplace_back(obj, time_.time + delay);
        return;
    }
    obj->destroyPending_ = true;
    destroyQueue_.emplace_back(obj, -1.0);
}

void Engine::DestroyComponent(Component* c) {
    if (!c) return;
    const bool queued = std::any_of(componentDestroyQueue_.begin(), componentDestroyQueue_.end(),
                                    [c](const Ref<Component>& q) { return q.get() == c; });
    if (!queued) componentDestroyQueue_.emplace_back(c);
}

void Engine::KeepAcrossLoads(GameObject* obj) {
    obj->transform().root().gameObject().keepAcrossLoads_ = true;
}

namespace {
void CollectSubtree(GameObject& obj, std::vector<GameObject*>& out) {
    out.push_back(&obj);
    for (Transform* c : obj.transform().children()) CollectSubtree(c->gameObject(), out);
}
}  // namespace

void Engine::destroyNow(GameObject* root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(*root, subtree);
    for (GameObject* o : subtree) o->destroyPending_ = true;
    // Disable first (whole subtree), then OnDestroy, as an engine unloading a hierarchy does.
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                StopRoutines(*b);
                CancelInvokes(*b, {}, true);
                if (b->enabledCalled_) disableBehaviour(*b);
            }
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get()))
                if (b->awoken_) b->OnDestroy();
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) c->OnDetached();
        for (auto& s : subsystems_) s->OnObjectDestroyed(*o);
    }
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) c->markDead();
        o->markDead();
    }
    if (Transform* p = root->transform().parent()) std::erase(p->children_, &root->transform());
    root->transform().parent_ = nullptr;
}

void Engine::destroyComponentNow(Component* c) {
    GameObject& obj = c->gameObject();
    auto it = std::find_if(obj.components_.begin(), obj.components_.end(),
                           [c](auto& p) { return p.get() == c; });
    if (it == obj.components_.end()) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        StopRoutines(*b);
        CancelInvokes(*b, {}, true);
        if (b->enabledCalled_) disableBehaviour(*b);
        if (b->awoken_) b->OnDestroy();
    }
    c->OnDetached();
    c->markDead();
    obj.components_.erase(it);
}

// ---------------------------------------------------------------------------------------------
// Calls by name

void Engine::ScheduleInvoke(Behaviour& b, std::string_view method, float delay, float repeat) {
    if (!b.methodTable().Find(method)) {
        Debug::LogError("Trying to Invoke method: ", TypeName(b), ".", method,
                        " couldn't be called.");
        return;
    }
    auto inv = std::make_unique<Invocation>();
    inv->target = &b;
    inv->method = std::string(method);
    inv->due = time_.time + std::max(0.f, delay);
    inv->repeat = std::max(0.f, repeat);
    invocations_.push_back(std::move(inv));
}

void Engine::CancelInvokes(Behaviour& b, std::string_view method, bool all) {
    for (auto& inv : invocations_)
        if (inv->target.get() == &b && (all || inv->method == method)) inv->cancelled = true;
}

bool Engine::HasInvoke(const Behaviour& b, std::string_view method, bool any) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](auto& inv) {
        return !inv->cancelled && inv->target.get() == &b && (any || inv->method == method);
    });
}

void Engine::runInvokes() {
    // Calls scheduled while this runs wait for the next frame.
    const std::size_t n = invocations_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Invocation* inv = invocations_[i].get();
        if (inv->cancelled || time_.time < inv->due) continue;
        Behaviour* b = inv->target.get();
        if (!b) {
            inv->cancelled = true;
            continue;
        }
        if (inv->repeat > 0)
            inv->due += inv->repeat;
        else
            inv->cancelled = true;
        const std::string method = inv->method;  // the call may cancel (and so end) this entry
        b->CallByName(method);
    }
    std::erase_if(invocations_, [](auto& inv) { return inv->cancelled || !inv->target; });
}

// ---------------------------------------------------------------------------------------------
// Timed routines

CoroutineId Engine::StartRoutine(Behaviour& b, Coroutine routine) {
    Coroutine::Handle h = routine.release();
    if (!h) return 0;
    if (!b.gameObject().activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '",
                        b.gameObject().name, "' is inactive!");
        h.destroy();
        return 0;
    }
    auto r = std::make_unique<Routine>();
    r->owner = &b;
    r->ownerKey = &b;
    r->id = nextRoutineId_++;
    r->handle = h;
    Routine* raw = r.get();
    const CoroutineId id = raw->id;
    routines_.push_back(std::move(r));
    resumeRoutine(*raw);  // runs up to its first wait now
    return id;
}

void Engine::StopRoutine(Behaviour& b, CoroutineId id) {
    for (auto& r : routines_)
        if (r->ownerKey == &b && r->id == id) r->stopped = true;
}

void Engine::StopRoutines(Behaviour& b) {
    for (auto& r : routines_)
        if (r->ownerKey == &b) r->stopped = true;
}

// Resumes one routine; returns true when it is finished (or stopped).
bool Engine::resumeRoutine(Routine& r) {
    if (r.stopped || !r.handle || r.handle.done()) return true;
    r.lastResumeFrame = time_.frameCount;
    r.running = true;
    r.handle.resume();
    r.running = false;
    if (r.handle.done()) return true;
    auto& p = r.handle.promise();
    if (p.wait == Coroutine::WaitKind::Child && p.pendingChild) {
        Behaviour* owner = r.owner.get();
        Coroutine child(std::exchange(p.pendingChild, {}));
        if (owner && !r.stopped) StartRoutine(*owner, std::move(child));
    }
    return r.stopped;
}

void Engine::runRoutines() {
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Routine* r = routines_[i].get();
        if (r->stopped || !r->owner || r->lastResumeFrame == time_.frameCount) continue;
        auto& p = r->handle.promise();
        bool ready = false;
        switch (p.wait) {
            case Coroutine::WaitKind::None:
                ready = true;
                break;
            case Coroutine::WaitKind::ScaledTime:
                ready = time_.time >= p.until - 1e-9;
                break;
            case Coroutine::WaitKind::RealTime:
                ready = time_.realtimeSinceStartup >= p.until - 1e-9;
                break;
            case Coroutine::WaitKind::Frame:
                ready = time_.frameCount > p.frame;
                break;
            case Coroutine::WaitKind::Predicate:
                ready = !p.predicate || p.predicate();
                break;
            case Coroutine::WaitKind::Child:
                ready = !p.childDone || *p.childDone;
                break;
        }
        if (ready && resumeRoutine(*r)) r->stopped = true;
    }
    std::erase_if(routines_, [](auto& r) { return r->stopped || !r->owner || r->handle.done(); });
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::pollInput() {
    input_.BeginFrame();
    bool closed = false;
    window_->PollEvents(input_, closed);
    if (closed) RequestQuit("window closed");
    if (script_ && script_->Deliver(time_.frameCount, input_,
                                    {float(window_->width()), float(window_->height())}))
        RequestQuit("input script");
    if (inputHook_) inputHook_(input_);
    input_.AdvanceGestures();
    for (auto& s : subsystems_) s->OnInput(input_);
}

void Engine::runStarts() {
    // Starting may enable more behaviours; they start in this same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        if (!b || b->started_ || !b->enabledCalled_) continue;
        b->started_ = true;
        b->Start();
    }
    startQueue_.clear();
}

void Engine::runFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    while (fixedAccumulator_ >= step - 1e-9) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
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

void Engine::endOfFrame() {
    for (auto& s : subsystems_) s->OnEndOfFrame();
    // Components first: their objects may be going too. The queues hold weak references, so an
    // entry whose object went some other way (a parent's destroy, a scene load) is just dropped.
    for (auto& c : std::exchange(componentDestroyQueue_, {}))
        if (c) destroyComponentNow(c.get());
    std::vector<GameObject*> due;
    std::erase_if(destroyQueue_, [&](auto& e) {
        if (!e.first) return true;
        if (e.second >= 0 && time_.time < e.second) return false;  // a delayed destroy waits
        due.push_back(e.first.get());
        return true;
    });
    // Nothing is freed before the erase below, so every pointer in `due` stays valid; one that an
    // earlier entry's subtree already took is no longer alive.
    for (GameObject* obj : due)
        if (obj->alive()) destroyNow(obj);
    if (!due.empty()) std::erase_if(objects_, [](auto& o) { return !o->alive(); });
    const int load = scenes_.TakeDueLoad();
    if (load >= 0) performLoad(load);
}

void Engine::unloadScene() {
    for (auto& s : subsystems_) s->OnSceneUnloading();
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->keepAcrossLoads_ && o->alive())
            roots.push_back(o.get());
    for (GameObject* r : roots)
        if (r->alive()) destroyNow(r);
    std::erase_if(objects_, [](auto& o) { return !o->alive(); });
    std::erase_if(destroyQueue_, [](auto& e) { return !e.first; });
}

void Engine::performLoad(int index) {
    unloadScene();
    {
        BuildScope scope(*this);
        if (const auto& shared = scenes_.sharedContent()) shared();
        const auto& build = scenes_.builder(index);
        if (build) build();
    }
    scenes_.CompleteLoad(index);
    for (auto& s : subsystems_) s->OnSceneLoaded();
}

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
    time_.realtimeSinceStartup += realDeltaTime;

    pollInput();
    runFixedSteps();
    runUpdates();
    runInvokes();
    runRoutines();
    for (auto& s : subsystems_) s->OnAfterRoutines(time_.deltaTime, time_.unscaledDeltaTime);
    runLateUpdates();
    runGUI();
    endOfFrame();
    ++time_.frameCount;
    gCurrent = saved;
}

void Engine::Run(std::uint64_t maxFrames, const std::function<void()>& onFrame) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    std::uint64_t frames = 0;
    while (!quitRequested_ && (maxFrames == 0 || frames < maxFrames)) {
        float dt = config_.headlessFrameStep;
        if (!config_.headless) {
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        RunFrame(dt);
        ++frames;
        if (onFrame) onFrame();
    }
}

void Engine::Shutdown() {
    if (shutDown_) return;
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
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform().parent() && o->alive()) roots.push_back(o.get());
    for (GameObject* r : roots)
        if (r->alive()) destroyNow(r);
    objects_.clear();
    invocations_.clear();
    gCurrent = saved;
}

}  // namespace engine
