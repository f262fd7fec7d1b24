/*
 * Drives coroutines from a list that owns their frames. Start adds a routine and runs it to its
 * first wait; ResumeDue then asks ready() about each earlier entry and lets resume() carry it on.
 * Stopping only sets a flag, and the sweep closing ResumeDue frees whatever is stopped, finished
 * or without an owner.
 */
#include "engine/core/RoutineRunner.h"

#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

struct RoutineRunner::Routine {
    Ref<Behaviour> owner;
    const Behaviour* ownerKey = nullptr;  // identity, valid for comparison only
    CoroutineId id = 0;
    Coroutine::Handle handle;
    std::uint64_t lastResumeFrame = 0;
    bool stopped = false;
    ~Routine() {
        if (handle) handle.destroy();
    }
};

RoutineRunner::RoutineRunner(const TimeState& time) : time_(time) {}
RoutineRunner::~RoutineRunner() = default;

void RoutineRunner::Clear() {
    routines_.clear();
}

CoroutineId RoutineRunner::Start(Behaviour& owner, Coroutine routine) {
    Coroutine::Handle h = routine.release();
    if (!h) return 0;
    if (!owner.gameObject().activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '",
                        owner.gameObject().name, "' is inactive!");
        // release() handed the frame to this function, so it must be freed here; no Routine owns
        // it yet.
        h.destroy();
        return 0;
    }
    auto r = std::make_unique<Routine>();
    r->owner = &owner;
    r->ownerKey = &owner;
    r->id = nextId_++;
    r->handle = h;
    Routine* raw = r.get();
    const CoroutineId id = raw->id;
    // Listed before it runs, so the routine can already be stopped from within its own first step.
    // Entries are boxed, which keeps `raw` valid when that step starts others and the vector
    // grows.
    routines_.push_back(std::move(r));
    resume(*raw);  // runs up to its first wait now
    return id;
}

void RoutineRunner::Stop(const Behaviour& owner, CoroutineId id) {
    // Marks without erasing, because the routine may be the one running now and its frame can't be
    // destroyed mid-step.
    for (auto& r : routines_)
        if (r->ownerKey == &owner && r->id == id) r->stopped = true;
}

void RoutineRunner::StopAll(const Behaviour& owner) {
    for (auto& r : routines_)
        if (r->ownerKey == &owner) r->stopped = true;
}

// Resumes one routine; returns true when it is finished (or stopped).
bool RoutineRunner::resume(Routine& r) {
    if (r.stopped || !r.handle || r.handle.done()) return true;
    r.lastResumeFrame = time_.frameCount;
    r.handle.resume();
    if (r.handle.done()) return true;
    auto& p = r.handle.promise();
    if (p.wait == Coroutine::WaitKind::Child && p.pendingChild) {
        // Looked up after the resume, since the step just run may have destroyed the owner or
        // stopped the routine; then no child starts.
        Behaviour* owner = r.owner.get();
        Coroutine child(std::exchange(p.pendingChild, {}));
        if (owner && !r.stopped) Start(*owner, std::move(child));
    }
    return r.stopped;
}

bool RoutineRunner::ready(const Routine& r) const {
    const auto& p = r.handle.promise();
    switch (p.wait) {
        case Coroutine::WaitKind::None:
            return true;
        case Coroutine::WaitKind::ScaledTime:
            // The small tolerance keeps rounding in the clock from delaying a wait by a frame.
            return time_.time >= p.until - 1e-9;
        case Coroutine::WaitKind::RealTime:
            return time_.realtimeSinceStartup >= p.until - 1e-9;
        case Coroutine::WaitKind::Frame:
            return time_.frameCount > p.frame;
        case Coroutine::WaitKind::Predicate:
            return !p.predicate || p.predicate();
        case Coroutine::WaitKind::Child:
            return !p.childDone || *p.childDone;
    }
    return false;
}

void RoutineRunner::ResumeDue() {
    // Routines started meanwhile (children included) are past the end of this pass.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Routine* r = routines_[i].get();
        // A routine started in frame 10 before this pass has already run in that frame, so its
        // next step comes in frame 11 at the earliest.
        if (r->stopped || !r->owner || r->lastResumeFrame == time_.frameCount) continue;
        if (ready(*r) && resume(*r)) r->stopped = true;
    }
    std::erase_if(routines_, [](auto& r) { return r->stopped || !r->owner || r->handle.done(); });
}

}  // namespace engine
