// dummyscript — a name label that follows the player's database record: on start it reads the
// record (name, best distance) for a signed-in player, and every frame it shows the profile's name.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class dummyscript : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> name;
    std::string username;

    void Start() override;
    void Update() override;
    void updatedatabase();

    LR_METHODS(dummyscript, {"updatedatabase", &dummyscript::updatedatabase})
};
