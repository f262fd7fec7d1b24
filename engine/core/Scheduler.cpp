#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

namespace engine {

void Scheduler::Schedule(Behaviour& target, std::string_view method, float delay, float repeat) {
    if (!target.methodTable().Find(method)) {
        Debug::LogError("Trying to Invoke method: ", TypeName(target), ".", method,
                        " couldn't be called.");
        return;
    }
    auto call = std::make_unique<Call>();
    call->target = &target;
    call->method = std::string(method);
    call->due = time_.time + std::max(0.f, delay);
    call->repeat = std::max(0.f, repeat);
    calls_.push_back(std::move(call));
}

void Scheduler::Cancel(const Behaviour& target, std::string_view method, bool all) {
    for (auto& call : calls_)
        if (call->target.get() == &target && (all || call->method == method))
            call->cancelled = true;
}

bool Scheduler::Has(const Behaviour& target, std::string_view method, bool any) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](auto& call) {
        return !call->cancelled && call->target.get() == &target && (any || call->method == method);
    });
}

void Scheduler::RunDue() {
    // Only the calls that existed when this began: the ones scheduled meanwhile wait a frame.
    // (The size is checked again because a call may clear the whole schedule.)
    const std::size_t n = calls_.size();
    for (std::size_t i = 0; i < n && i < calls_.size(); ++i) {
        Call* call = calls_[i].get();
        if (call->cancelled || time_.time < call->due) continue;
        Behaviour* b = call->target.get();
        if (!b) {
            call->cancelled = true;
            continue;
        }
        if (call->repeat > 0)
            call->due += call->repeat;
        else
            call->cancelled = true;
        const std::string method = call->method;  // the call may cancel (and so end) this entry
        b->CallByName(method);
    }
    std::erase_if(calls_, [](auto& call) { return call->cancelled || !call->target; });
}

}  // namespace engine
