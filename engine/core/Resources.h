// Resources — named templates ("prefabs") that Instantiate turns into objects.
//
// Scene content registers a recipe per template name at start-up; Resources::Load("Player3")
// returns the template (or nullptr, with a logged error) and Instantiate(template) builds a fresh
// copy.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

struct Prefab {
    std::string name;
    GameObject::Recipe recipe;
};

class ResourceRegistry {
  public:
    void Register(const std::string& name, GameObject::Recipe recipe);
    const Prefab* Find(const std::string& name) const;

  private:
    std::map<std::string, Prefab, std::less<>> prefabs_;
};

struct Resources {
    static const Prefab* Load(const std::string& name);
};

GameObject* Instantiate(const Prefab* prefab);
GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation);

}  // namespace engine
