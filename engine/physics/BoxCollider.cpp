/*
 * Stores the box's edge lengths, queues a re-sync when they change and describes them unscaled.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::setSize(const Vector3& s) {
    size_ = s;
    shapeChanged();
}

ShapeDesc BoxCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    d.size = size_;
    return d;
}

}  // namespace engine
