/*
 * Turns each co_await in a timed routine into a wait noted on its promise: a kind, plus the clock
 * time, frame, predicate or child that ends it. The routine then suspends, and the engine reads
 * the note to decide when to resume.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void Coroutine::promise_type::unhandled_exception() {
    try {
        // Rethrowing recovers the exception's type. Swallowing it here lets the routine reach
        // final_suspend, which sets the done flag a waiting parent depends on.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError("A timed routine failed: ", e.what());
    } catch (...) {
        Debug::LogError("A timed routine failed with an unknown exception");
    }
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::ScaledTime;
    until = Engine::current().time().time + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealTime;
    until = Engine::current().time().realtimeSinceStartup + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    frame = Engine::current().time().frameCount;
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Predicate;
    predicate = std::move(w.predicate);
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(Coroutine child) {
    // The engine starts the child as a routine of the same owner right after this suspension and
    // resumes the parent once the child is done.
    wait = WaitKind::Child;
    pendingChild = child.release();
    // An empty Coroutine has no promise, so its flag starts out true and the parent is not left
    // waiting.
    childDone = pendingChild ? pendingChild.promise().done : std::make_shared<bool>(true);
    return {};
}

}  // namespace engine
