// BoxCollider — an axis-aligned box in its object's local space: `size` edge lengths around
// `center`.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  public:
    Vector3 size() const { return size_; }
    void setSize(const Vector3& s);
    ShapeDesc shape() const override;

  private:
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
