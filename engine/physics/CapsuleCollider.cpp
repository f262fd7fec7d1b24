/*
 * Holds the capsule's measurements, queues a re-sync after each accepted change and hands them out
 * unscaled as a ShapeDesc.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // Checked before anything is stored, so a refused axis such as 3 keeps the old direction.
    if (axis < 0 || axis > 2) {
        Debug::LogError("CapsuleCollider: direction must be 0 (x), 1 (y) or 2 (z), not ", axis);
        return;
    }
    direction_ = axis;
    shapeChanged();
}

ShapeDesc CapsuleCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.radius = radius_;
    d.height = height_;
    d.direction = direction_;
    return d;
}

}  // namespace engine
