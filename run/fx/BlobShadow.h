// BlobShadow — a soft dark patch on the ground under the runner, so a jump reads as height.
//
//     BlobShadow shadow;
//     shadow.Build();                  // once
//     shadow.Update(bodyPosition);     // every frame
//
// A ray straight down from the body finds the ground (the ground layer only, so pickups and
// hazards cast nothing); the patch lies on it, a little above to stay clear of the road's
// surface, and grows smaller and fainter as the body rises. Over nothing (a pit, the flight)
// it hides.
#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
}

namespace run::fx {

class BlobShadow {
  public:
    void Build();
    void Update(const engine::Vector3& body);

    bool shown() const { return obj_ && obj_->activeSelf(); }
    engine::Vector3 position() const;
    float alpha() const;

    static constexpr float kSize = 2.2f;   // across, under a body standing on the ground
    static constexpr float kReach = 14.f;  // heights above which nothing shows
    static constexpr float kDarkness = 0.45f;

  private:
    engine::Ref<engine::GameObject> obj_;
    std::shared_ptr<engine::Material> material_;
};

}  // namespace run::fx
