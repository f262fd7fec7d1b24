/*
 * Forwards creation, lookup and destruction to the current Engine, and keeps each object's
 * effective active flag in step with its own switch and its parents'. A change of that flag
 * travels down the transform tree, and the engine rechecks each behaviour on the way. Messages
 * reach behaviours by method name. Copies come from running the original's recipe again, then
 * laying its name, pose and active state over the result.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string objName) : engine_(&engine), transform_(*this) {
    name = std::move(objName);
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string objName) {
    return Engine::current().CreateObject(std::move(objName));
}

GameObject* GameObject::Find(std::string_view objName) {
    return Engine::current().FindObject(objName);
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    for (auto& o : Engine::current().objects())
        if (o->activeInHierarchy() && !o->destroyPending() && o->tag == t) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (auto& o : Engine::current().objects())
        if (o->activeInHierarchy() && !o->destroyPending() && o->tag == t) out.push_back(o.get());
    return out;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* p = transform_.parent();
    // A root has no parent to ask, so it counts as having an active one.
    refreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

// Stops where the effective state stays the same, since nothing below can change either. Under an
// inactive parent, for example, switching a child off gives now = false, which equals the stored
// flag, so no callback fires.
void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    // Stored before the calls below, so that whatever they reach reads the new state.
    activeInHierarchy_ = now;
    // Copy: an OnEnable may add components to this object.
    std::vector<Component*> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            if (!now) engine_->routines().StopAll(*b);
            engine_->RefreshBehaviour(*b);
        } else {
            c->OnActiveChanged(now);
        }
    }
    const auto children = transform_.children();
    for (Transform* child : children) child->gameObject().refreshActive(now);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    // The owner is set before the engine hears of the component, because transform() and tag() go
    // through gameObject_.
    c->gameObject_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine_->OnComponentAttached(*this, ref);
}

namespace {
bool Deliver(GameObject& obj, std::string_view method, const MessageArg& arg) {
    bool any = false;
    // Gathered first, because a called method may add components and so reallocate the list.
    std::vector<Behaviour*> targets;
    for (auto& c : obj.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.push_back(b);
    for (Behaviour* b : targets) {
        // Checked just before each call, as an earlier target's method may have changed it.
        if (!b->alive()) continue;
        // The call stands left of the ||, so it runs even after another behaviour has answered;
        // swapped round, the first success would end delivery.
        any = b->CallByName(method, arg) || any;
    }
    return any;
}
}  // namespace

void GameObject::SendMessage(std::string_view method, const MessageArg& arg) {
    if (!Deliver(*this, method, arg))
        Debug::LogError("SendMessage ", method, " has no receiver on \"", name, "\"");
}

void GameObject::SendMessageQuiet(std::string_view method, const MessageArg& arg) {
    Deliver(*this, method, arg);
}

void Destroy(GameObject* obj, float delay) {
    if (obj) Engine::current().DestroyObject(obj, delay);
}

void Destroy(Component* component) {
    if (component) Engine::current().DestroyComponent(component);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (obj) Engine::current().KeepAcrossLoads(obj);
}

namespace {
// position and rotation are read only when worldPose is set; otherwise the copy takes the
// original's local pose.
struct Placement {
    Transform* parent = nullptr;
    bool worldPose = false;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
};

// Everything happens inside one build scope, so the copy's behaviours wake up already in place.
GameObject* CopyOf(GameObject* original, const Placement& where) {
    if (!original) return nullptr;
    if (!original->recipe()) {
        Debug::LogError("Instantiate: \"", original->name,
                        "\" was not made from a template or recipe and cannot be copied");
        return nullptr;
    }
    Engine::BuildScope scope(Engine::current());
    GameObject* copy = original->recipe()();
    if (!copy) return nullptr;
    // Passed on so that the copy can itself be copied.
    copy->setRecipe(original->recipe());
    copy->name = original->name + "(Clone)";
    Transform& t = copy->transform();
    // Parented before the pose is written, so the local values below count relative to the new
    // parent.
    if (where.parent) t.SetParent(where.parent, false);
    t.setLocalScale(original->transform().localScale());
    if (where.worldPose) {
        t.setPosition(where.position);
        t.setRotation(where.rotation);
    } else {
        t.setLocalRotation(original->transform().localRotation());
        t.setLocalPosition(original->transform().localPosition());
    }
    // Does nothing when the recipe's object already has the same activeSelf.
    copy->SetActive(original->activeSelf());
    return copy;
}
}  // namespace

GameObject* Instantiate(GameObject* original) {
    return CopyOf(original, {});
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation) {
    return CopyOf(original, {nullptr, true, position, rotation});
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    return CopyOf(original, {parent});
}

}  // namespace engine

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}

}  // namespace engine
