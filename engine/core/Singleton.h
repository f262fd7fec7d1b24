// Singleton — the one live object of a long-lived service, held in a class-level Ref.
//
// A service keeps its live object in a class-level `Ref<T>` (named `mee`, `instance`, `Instance`
// or `_instance` in the game). These helpers are the only ways that holder changes:
//
//     class SoundManager : public engine::Behaviour {
//       public:
//         static SoundManager* Instance() {
//             return engine::FindOrCreateSingleton(_instance, "SoundManager");
//         }
//         void Awake() override { engine::ClaimSingletonIfFree(_instance, this); }
//         void OnDestroy() override { engine::ReleaseSingleton(_instance, this); }
//       private:
//         static inline engine::Ref<SoundManager> _instance;
//     };
//
// - FindOrCreateSingleton: the held object while it lives; else the first active one in the loaded
//   scenes; else a new object of the given name carrying T, kept across scene loads. Null only
//   when no engine runs.
// - ClaimSingleton: the newest object takes the holder (a page's manager, rebuilt with its scene).
//   ClaimSingletonIfFree: the first one keeps it (a service that must stay one).
// - ReleaseSingleton: in OnDestroy; clears the holder only when it holds this object, so a newer
//   claimant is never dropped by an older one going away.
//
// The holder is a Ref, so it also turns null by itself once its object is destroyed; callers test
// it before use. Nothing here runs per frame.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
T* FindOrCreateSingleton(Ref<T>& holder, std::string_view objectName) {
    if (holder) return holder.get();
    if (!Engine::currentOrNull()) return nullptr;
    if (T* found = FindObjectOfType<T>()) {
        holder = found;
        return found;
    }
    GameObject* obj = GameObject::Create(std::string(objectName));
    holder = obj->AddComponent<T>();
    DontDestroyOnLoad(obj);
    return holder.get();
}

template <class T>
void ClaimSingleton(Ref<T>& holder, std::type_identity_t<T>* self) {
    holder = self;
}

template <class T>
void ClaimSingletonIfFree(Ref<T>& holder, std::type_identity_t<T>* self) {
    if (!holder) holder = self;
}

template <class T>
void ReleaseSingleton(Ref<T>& holder, const std::type_identity_t<T>* self) {
    if (holder.get() == self) holder.reset();
}

}  // namespace engine
