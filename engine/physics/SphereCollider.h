// SphereCollider — a sphere of `radius` around `center`, in its object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float r);
    ShapeDesc shape() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
