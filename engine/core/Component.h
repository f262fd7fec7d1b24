// Component — a piece of a game object: a behaviour, a collider, a renderer, an audio source.
//
// Components are created only through GameObject::AddComponent and owned by their object. Engine
// subsystems (physics, rendering, audio) derive from Component and use the three hooks below to
// follow the object's life; game behaviours derive from Behaviour instead.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
  public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const { return tag() == t; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

  protected:
    friend class GameObject;
    friend class Engine;

    // After the component is attached to its object (the object may still be inactive).
    virtual void OnAttached() {}
    // Whenever the object's active-in-hierarchy state changes (not called for behaviours, which
    // get OnEnable / OnDisable instead).
    virtual void OnActiveChanged(bool activeInHierarchy) {}
    // Right before the component is freed (object destroyed or component removed).
    virtual void OnDetached() {}

  private:
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
