// CapsuleCollider — a capsule around `center`: `height` end to end (caps included) along the axis
// `direction` (0 = x, 1 = y, 2 = z), `radius` thick. A height below twice the radius makes a
// sphere.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    // Values other than 0, 1 and 2 are refused with a logged error.
    void setDirection(int axis);
    ShapeDesc shape() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace engine
