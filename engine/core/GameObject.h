// GameObject — a named, tagged thing in a scene with a transform and components.
//
// Create objects with GameObject::Create (into the current scene) and build them up with
// AddComponent; remove them with Destroy, which takes effect at the end of the frame. Objects are
// owned by the engine; hold Ref<GameObject> to keep a reference that notices destruction.
//
// Activation follows the usual rules: an object is active in the hierarchy when it and all its
// parents are active; behaviours get Awake on the first activation, OnEnable / OnDisable whenever
// their active-and-enabled state flips, and their timed routines stop when the object is
// deactivated.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MessageArg.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;
class Behaviour;

class GameObject final : public Object {
  public:
    // Builds a fresh object; used by Instantiate to rebuild copies (see recipe below).
    using Recipe = std::function<GameObject*()>;

    // A new active object in the current scene, at the origin.
    static GameObject* Create(std::string name = "GameObject");
    // The first active object with this name, or nullptr. "Parent/Child" looks below a root.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    std::string tag = "Untagged";
    int layer = 0;
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().template GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named method on every enabled behaviour of this object (logs when none has it).
    void SendMessage(std::string_view method, const MessageArg& arg = {});
    // Like SendMessage, but silent when no behaviour knows the method.
    void SendMessageQuiet(std::string_view method, const MessageArg& arg = {});

    // Scene bookkeeping.
    bool keptAcrossLoads() const { return keepAcrossLoads_; }
    bool destroyPending() const { return destroyPending_; }
    // The recipe this object was made from (a template's, or one a scene builder gave it); copies
    // of the object are rebuilt with it.
    void setRecipe(Recipe r) { recipe_ = std::move(r); }
    const Recipe& recipe() const { return recipe_; }

    explicit GameObject(Engine& engine, std::string name);
    ~GameObject() override;

  private:
    friend class Engine;
    friend class Transform;

    void attach(std::unique_ptr<Component> c);
    // Recomputes activeInHierarchy for this subtree and fires the enable/disable calls.
    void refreshActive(bool parentActive);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().template collectInChildren<T>(out, includeInactive);
    }

    Engine* engine_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepAcrossLoads_ = false;
    bool destroyPending_ = false;
    Recipe recipe_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

// Destroys an object (and its children) or a single component at the end of the frame; `delay`
// postpones it by that many seconds of scaled time.
void Destroy(GameObject* obj, float delay = 0.f);
void Destroy(Component* component);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* obj);
// A copy of an object: rebuilt from the template or recipe that made it, then given the original's
// name and local pose. Returns nullptr (and logs) for an object made by hand without a recipe.
GameObject* Instantiate(GameObject* original);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation);
GameObject* Instantiate(GameObject* original, Transform* parent);

// The first active component of type T in the loaded scenes.
template <class T>
T* FindObjectOfType();
template <class T>
std::vector<T*> FindObjectsOfType();

}  // namespace engine
