// settings — a small screen with a home button ("Home" loads "Menu") and a more-games button
// ("Mg"), pressed by a ray from the main camera. When it first runs it finds the scene object
// named "mute" and keeps its image in `audioBtn`.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

namespace engine {
class Image;
}

class settings : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> audioBtn;
    engine::Ray ray;
    engine::RaycastHit hit;

    void Start() override;
    void Update() override;
};
