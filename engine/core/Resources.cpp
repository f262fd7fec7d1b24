/*
 * Keeps recipes by name and runs them inside a build scope to produce renamed objects; a null
 * template, an empty recipe or a recipe returning null gives a null result.
 */
#include "engine/core/Resources.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void ResourceRegistry::Register(const std::string& name, GameObject::Recipe recipe) {
    // Registering a name again overwrites its entry in place, so pointers already returned by Find
    // see the new recipe.
    prefabs_[name] = Prefab{name, std::move(recipe)};
}

const Prefab* ResourceRegistry::Find(const std::string& name) const {
    auto it = prefabs_.find(name);
    return it == prefabs_.end() ? nullptr : &it->second;
}

const Prefab* Resources::Load(const std::string& name) {
    const Prefab* p = Engine::current().resources().Find(name);
    if (!p) Debug::LogError("Resources.Load: no template named \"", name, "\"");
    return p;
}

namespace {
GameObject* Build(const Prefab* prefab) {
    if (!prefab || !prefab->recipe) return nullptr;
    GameObject* obj = prefab->recipe();
    if (obj) {
        obj->setRecipe(prefab->recipe);
        // Set after the recipe has run, so this replaces any name it chose: "Player3" becomes
        // "Player3(Clone)".
        obj->name = prefab->name + "(Clone)";
    }
    return obj;
}
}  // namespace

GameObject* Instantiate(const Prefab* prefab) {
    Engine::BuildScope scope(Engine::current());
    return Build(prefab);
}

GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation) {
    Engine::BuildScope scope(Engine::current());
    GameObject* obj = Build(prefab);
    if (obj) {
        obj->transform().setPosition(position);
        obj->transform().setRotation(rotation);
    }
    return obj;
}

}  // namespace engine
