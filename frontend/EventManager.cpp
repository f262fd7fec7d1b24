/*
 * Keeps a map from event type to an ordered list of registrations and sends events to their
 * handlers by name. Registering makes sure the type has an entry, then adds the object unless its
 * instance id is already in that list; removal searches by the same id. An entry outlives its last
 * listener, until deleteEvent or quit drops it. Awake settles which copy serves and hooks the
 * scene-loaded callback that prunes dead listeners; OnDestroy undoes both.
 */
#include "frontend/EventManager.h"

#include <algorithm>
#include <any>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

std::string EventManager::idOf(const engine::GameObject& obj) {
    return std::to_string(obj.GetInstanceID());
}

void EventManager::Awake() {
    // A later copy returns before it touches `instance` or the scene hook, so its loadedToken_
    // stays -1 and OnDestroy has nothing to undo.
    if (_created && allowSingleton) {
        if (instance && instance->allowWarningOutputs)
            engine::Debug::LogWarning("Only a single instance of ", gameObject().name,
                                      " should exists!");
        engine::Destroy(&gameObject());
        return;
    }
    if (allowSingleton) {
        engine::DontDestroyOnLoad(&gameObject());
        _created = true;
    }
    // Without allowSingleton each dispatcher that wakes takes over `instance` from the one before.
    instance = this;
    loadedToken_ =
        engine::Engine::current().scenes().AddLoadedListener([this](const engine::SceneInfo&) {
            if (allowAutoCleanUp) cleanUpDead();
        });
}

void EventManager::OnDestroy() {
    // The hook captured `this`, so it must go before the object does; -1 means none was added.
    if (loadedToken_ >= 0) engine::Engine::current().scenes().RemoveLoadedListener(loadedToken_);
    // A copy that is not the current one must leave the live dispatcher's `instance` and
    // `_created` alone. Clearing the flag lets a later dispatcher take the role.
    if (instance.get() == this) {
        instance.reset();
        if (allowSingleton) _created = false;
    }
}

void EventManager::OnApplicationQuit() {
    _listeners.clear();
}

bool EventManager::addEventListener(const std::optional<std::string>& eventType,
                                    engine::GameObject* listener, const std::string& function) {
    if (!eventType || !listener || !listener->alive()) {
        if (allowWarningOutputs)
            engine::Debug::LogWarning(
                "Event Manager: AddListener failed due to no listener or event name specified.");
        return false;
    }
    recordEvent(*eventType);
    return recordListener(*eventType, listener, function);
}

bool EventManager::recordListener(const std::string& eventType, engine::GameObject* listener,
                                  const std::string& function) {
    // Identity is the object alone: registering it again for this type with another function
    // returns false and keeps the first handler.
    if (checkForListener(eventType, listener)) {
        if (allowWarningOutputs)
            engine::Debug::LogWarning("Event Manager: Listener: ", listener->name,
                                      " is already in list for event: ", eventType);
        return false;
    }
    _listeners[eventType].push_back({idOf(*listener), listener, function});
    return true;
}

bool EventManager::removeEventListener(const std::string& eventType, engine::GameObject* listener) {
    auto it = _listeners.find(eventType);
    if (it == _listeners.end() || !listener) return false;
    auto& list = it->second;
    const std::string id = idOf(*listener);
    auto found = std::find_if(list.begin(), list.end(),
                              [&id](const EventListener& l) { return l.name == id; });
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

void EventManager::removeAllEventListeners(engine::GameObject* listener) {
    if (!listener) return;
    const std::string id = idOf(*listener);
    for (auto& [type, list] : _listeners) {
        std::vector<const EventListener*> doomed;
        for (const EventListener& l : list)
            if (l.listener && l.name == id) doomed.push_back(&l);
        std::erase_if(list, [&doomed](const EventListener& l) {
            return std::find(doomed.begin(), doomed.end(), &l) != doomed.end();
        });
    }
}

void EventManager::cleanUpDead() {
    for (auto& [type, list] : _listeners) {
        std::vector<const EventListener*> dead;
        for (const EventListener& l : list)
            if (!l.listener) dead.push_back(&l);
        std::erase_if(list, [&dead](const EventListener& l) {
            return std::find(dead.begin(), dead.end(), &l) != dead.end();
        });
    }
}

bool EventManager::dispatchEvent(const CustomEvent& evt) {
    auto it = _listeners.find(evt.type());
    // Only a type with no entry warns; one recorded with an empty list passes on and logs 0
    // listeners.
    if (it == _listeners.end()) {
        if (allowWarningOutputs)
            engine::Debug::LogWarning("Event Manager: Event \"", evt.type(),
                                      "\" triggered has no listeners!");
        return false;
    }
    const std::size_t n = it->second.size();
    if (allowDebugOutputs)
        engine::Debug::Log("Event Manager: Event ", evt.type(), " dispatched to ", n,
                           n == 1 ? " listener." : " listeners.");
    // A copy: a handler may register or remove listeners without breaking this walk.
    const std::vector<EventListener> list = it->second;
    // Handlers get the address of the caller's event, not a copy, so none may keep the pointer
    // after dispatch returns.
    const engine::MessageArg arg = std::any(&evt);
    for (const EventListener& l : list) {
        // Checked entry by entry, so an object that has died or been switched off since
        // registering is skipped and the rest still get the event.
        engine::GameObject* obj = l.listener.get();
        if (obj && obj->activeSelf()) obj->SendMessageQuiet(l.function, arg);
    }
    return false;
}

bool EventManager::checkForEvent(const std::string& eventType) const {
    return _listeners.contains(eventType);
}

bool EventManager::recordEvent(const std::string& eventType) {
    _listeners.try_emplace(eventType);
    return true;
}

bool EventManager::deleteEvent(const std::string& eventType) {
    return _listeners.erase(eventType) > 0;
}

bool EventManager::checkForListener(const std::string& eventType, engine::GameObject* listener) {
    // operator[] creates a missing entry, so merely asking about an unknown type makes
    // checkForEvent true for it afterwards, even with a null listener.
    auto& list = _listeners[eventType];
    if (!listener) return false;
    const std::string id = idOf(*listener);
    return std::any_of(list.begin(), list.end(),
                       [&id](const EventListener& l) { return l.name == id; });
}

const std::vector<EventListener>& EventManager::listenersOf(const std::string& eventType) const {
    // A static empty list gives the returned reference something that outlives the call.
    static const std::vector<EventListener> none;
    auto it = _listeners.find(eventType);
    return it == _listeners.end() ? none : it->second;
}
