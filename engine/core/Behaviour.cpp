/*
 * Carries a behaviour's requests to the current engine: a changed enabled flag goes to
 * RefreshBehaviour, delayed calls to the scheduler and routines to the routine runner, with the
 * behaviour passed along as owner. Calls by name are looked up in the method table of the object's
 * own class.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace detail {
void StartRoutineFromTable(Behaviour& b, Coroutine c) {
    b.StartCoroutine(std::move(c));
}
}  // namespace detail

void Behaviour::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    Engine::current().RefreshBehaviour(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy() && alive();
}

bool Behaviour::CallByName(std::string_view method, const MessageArg& arg) {
    const MethodTable::Fn* fn = methodTable().Find(method);
    if (!fn) return false;
    (*fn)(*this, arg);
    return true;
}

void Behaviour::Invoke(std::string_view method, float delay) {
    // The repeat rate of 0 stands for a single call, so InvokeRepeating with a rate of 0 makes the
    // same request.
    Engine::current().scheduler().Schedule(*this, method, delay, 0.f);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    Engine::current().scheduler().Schedule(*this, method, delay, repeatRate);
}

void Behaviour::CancelInvoke() {
    Engine::current().scheduler().Cancel(*this, {}, true);
}

void Behaviour::CancelInvoke(std::string_view method) {
    Engine::current().scheduler().Cancel(*this, method, false);
}

bool Behaviour::IsInvoking() const {
    return Engine::current().scheduler().Has(*this, {}, true);
}

bool Behaviour::IsInvoking(std::string_view method) const {
    return Engine::current().scheduler().Has(*this, method, false);
}

CoroutineId Behaviour::StartCoroutine(Coroutine routine) {
    return Engine::current().routines().Start(*this, std::move(routine));
}

CoroutineId Behaviour::StartCoroutine(std::string_view method) {
    // Routine methods in the table start themselves through StartRoutineFromTable.
    if (!CallByName(method)) {
        Debug::LogError("Coroutine '", method, "' couldn't be started on ", TypeName(*this));
    }
    // The id is not passed back through the method table, so 0 is returned even after a successful
    // start. Use the other overload when the routine must be stopped by id.
    return 0;
}

void Behaviour::StopCoroutine(CoroutineId id) {
    Engine::current().routines().Stop(*this, id);
}

void Behaviour::StopAllCoroutines() {
    Engine::current().routines().StopAll(*this);
}

}  // namespace engine
