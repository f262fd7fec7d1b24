// Behaviour — the base of every game behaviour class.
//
// Override the calls you need; the engine calls them at fixed points of the frame:
//   Awake         when created (on the first activation of its object)
//   OnEnable      whenever it becomes active-and-enabled;  OnDisable  whenever it stops being so
//   Start         once, before its first Update or FixedUpdate
//   FixedUpdate   every physics step (0.02 s of scaled time; none at time scale 0)
//   Update        every frame;  LateUpdate  after all frame updates, routines and tweens
//   OnGUI         on every immediate-mode interface pass (once per frame here)
//   OnDestroy     when destroyed or when its scene is left (only if Awake ran)
//   contact calls from the physics world, OnMouseDown for a press on the object's collider,
//   OnApplicationQuit before the process ends.
// Behaviours also schedule calls by method name (Invoke, InvokeRepeating, CancelInvoke) and start
// timed routines (StartCoroutine). A destroyed behaviour receives nothing further.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/MessageArg.h"
#include "engine/core/MethodTable.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const;

    // Lifecycle. The base versions do nothing (and tell the engine it need not call them again).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() { skip_ |= kSkipUpdate; }
    virtual void FixedUpdate() { skip_ |= kSkipFixedUpdate; }
    virtual void LateUpdate() { skip_ |= kSkipLateUpdate; }
    virtual void OnGUI() { skip_ |= kSkipOnGUI; }
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool paused) {}

    // Contacts (from the physics world) and pointer presses on the object's collider.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnMouseDown() {}
    // The world was moved by -delta (see Engine::RequestWorldShift): a world position the
    // behaviour keeps in a field must move too. Positions of objects move by themselves.
    virtual void OnWorldShifted(const Vector3& delta) {}

    // Calls by name.
    virtual const MethodTable& methodTable() const { return MethodTable::Empty(); }
    // Calls the named method now. Returns false (silently) when this class has no such method.
    bool CallByName(std::string_view method, const MessageArg& arg = {});
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Timed routines.
    CoroutineId StartCoroutine(Coroutine routine);
    // Starts the named routine method from the method table.
    CoroutineId StartCoroutine(std::string_view method);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

  protected:
    Behaviour() = default;

  private:
    friend class Engine;
    friend class GameObject;

    // One bit per per-frame call, in the engine's phase order (fixed, update, late, GUI). A base
    // version sets its bit when called, and the engine drops the behaviour from that phase's list,
    // so a behaviour costs nothing in a phase it does not use.
    static constexpr std::uint8_t kSkipFixedUpdate = 1, kSkipUpdate = 2, kSkipLateUpdate = 4,
                                  kSkipOnGUI = 8;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and no OnDisable since
    std::uint8_t skip_ = 0;
    std::int32_t phaseSlot_[4] = {-1, -1, -1, -1};  // slots in the engine's phase lists
};

}  // namespace engine
