// Coroutine — timed routines written as C++20 coroutines.
//
//     engine::Coroutine PlyerMStright::CountDown() {
//         text = "3";
//         co_await engine::WaitForSeconds(1.f);   // scaled game time: stands still at time scale 0
//         text = "2";
//         co_await engine::WaitForSecondsRealtime(0.5f);
//         co_await engine::NextFrame();
//         co_await engine::WaitUntil([this] { return ready; });
//     }
//     StartCoroutine(CountDown());
//
// A routine runs synchronously up to its first wait when started, then resumes in the routines
// phase of the frame once its wait is over. It belongs to the behaviour that started it and ends
// when that behaviour's object is deactivated or destroyed, or on StopCoroutine /
// StopAllCoroutines. Awaiting another Coroutine runs it as a child and resumes when it finishes.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

class Coroutine {
  public:
    enum class WaitKind { None, ScaledTime, RealTime, Frame, Predicate, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;         // ScaledTime / RealTime: resume when the clock reaches this
        std::uint64_t frame = 0;  // Frame: resume on a later frame than this
        std::function<bool()> predicate;
        std::shared_ptr<bool> childDone;                   // Child: set when the child routine ends
        std::coroutine_handle<promise_type> pendingChild;  // Child: handed to the engine to start
        std::shared_ptr<bool> done = std::make_shared<bool>(false);

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            *done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(Coroutine child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    Handle release() { return std::exchange(handle_, {}); }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies a started routine for StopCoroutine; 0 is "none".
using CoroutineId = std::uint64_t;

}  // namespace engine
