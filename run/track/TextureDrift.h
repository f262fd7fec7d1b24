// TextureDrift — slides the texture of some materials across their surfaces (the sea's ripples).
//
// Every frame each material's texture offset moves by its velocity (texture widths per second,
// kept within 0..1, so a long run never loses precision). It follows game time: a paused game
// stills the water. Looks only.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
}

namespace run::track {

class TextureDrift : public engine::Behaviour {
  public:
    struct Drift {
        std::shared_ptr<engine::Material> material;
        engine::Vector2 velocity{0, 0};
    };
    std::vector<Drift> drifts;

    void Update() override;
};

}  // namespace run::track
