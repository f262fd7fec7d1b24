/*
 * Keeps an unscaled radius, hands it out as a sphere description, and calls shapeChanged after
 * storing a new value.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

ShapeDesc SphereCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    d.radius = radius_;
    return d;
}

}  // namespace engine
