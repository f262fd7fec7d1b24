// EventManager — the named-event dispatcher.
//
// Objects register for an event type with the name of their handler; any code dispatches a
// CustomEvent of that type, which is sent by name (with `const CustomEvent*` as the argument) to
// every registered object that still exists and whose own active flag is set, in registration
// order, synchronously. Objects of other scenes that died with their scene are dropped after each
// scene load (`allowAutoCleanUp`); application quit empties the registry.
//
//     EventManager::instance->addEventListener(CustomEvents::walletChanged, &gameObject(),
//                                              "RefreshWallet");
//     EventManager::instance->dispatchEvent(CustomEvents(CustomEvents::walletChanged));
//
// With `allowSingleton` (the default) the first dispatcher survives every scene load and any later
// copy destroys its own object at creation; `instance` stays the first. Set the four flags before
// the object is first activated. `dispatchEvent` always returns false. Changing the registrations
// of the type being dispatched from inside one of its handlers is not supported.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "frontend/CustomEvent.h"
#include "frontend/EventListener.h"

class EventManager : public engine::Behaviour {
  public:
    static inline engine::Ref<EventManager> instance;
    static inline bool _created = false;
    static void ResetClassState() {
        instance.reset();
        _created = false;
    }
    LR_CLASS_STATE(EventManager);

    bool allowSingleton = true;
    bool allowWarningOutputs = true;
    bool allowDebugOutputs = true;
    bool allowAutoCleanUp = true;

    // A null event type is std::nullopt; the empty string is a valid type.
    bool addEventListener(const std::optional<std::string>& eventType, engine::GameObject* listener,
                          const std::string& function);
    bool removeEventListener(const std::string& eventType, engine::GameObject* listener);
    void removeAllEventListeners(engine::GameObject* listener);
    bool dispatchEvent(const CustomEvent& evt);
    bool checkForEvent(const std::string& eventType) const;
    bool recordEvent(const std::string& eventType);
    bool deleteEvent(const std::string& eventType);
    bool checkForListener(const std::string& eventType, engine::GameObject* listener);
    bool recordListener(const std::string& eventType, engine::GameObject* listener,
                        const std::string& function);
    void Setup() {}

    // The registrations of a type (empty when it was never recorded).
    const std::vector<EventListener>& listenersOf(const std::string& eventType) const;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

  private:
    void cleanUpDead();
    static std::string idOf(const engine::GameObject& obj);

    std::map<std::string, std::vector<EventListener>> _listeners;
    int loadedToken_ = -1;
};
