/*
 * Keeps a tree of transforms in which local values are the source and world values are derived on
 * demand. Setters write the local value first, then markChanged drops dependent world values,
 * raises hasChanged and notifies watchers down the subtree. Getters refill what they need by going
 * through the parent chain, while a root's position, rotation and scale are simply its local ones.
 * World-space setters convert into the parent's space and then take the same local path.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace engine {

void Transform::markChanged(TransformChange what, std::uint8_t keep) {
    // The bits in keep survive. With all four valid (15), a rotation change passes 1 | 4 = 5,
    // leaving position and scale but dropping rotation and matrix. No local setter keeps kMatrix,
    // since the matrix depends on all three local values.
    cached_ &= keep;
    hasChanged = true;
    // The watcher is called before the descendants below have dropped their values, so world reads
    // of them here could be stale.
    if (watcher_) watcher_->TransformChanged(*this, what);
    // Subtrees here are small (a character, a segment of a few dozen pieces).
    for (Transform* c : children_) c->markAncestorChanged();
}

void Transform::markAncestorChanged() {
    cached_ = 0;
    hasChanged = true;
    if (watcher_) watcher_->TransformChanged(*this, TransformChange::Hierarchy);
    for (Transform* c : children_) c->markAncestorChanged();
}

// A transform's own world position does not depend on its own rotation or scale, nor its world
// rotation on its own position, and so on: a spinning object keeps its kept position.
void Transform::setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    markChanged(TransformChange::OwnPosition, kRotation | kScale);
}

void Transform::setLocalRotation(const Quaternion& q) {
    // Normalizing stops repeated small rotations from drifting away from unit length.
    localRotation_ = glm::normalize(q);
    markChanged(TransformChange::OwnRotation, kPosition | kScale);
}

void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
    markChanged(TransformChange::OwnScale, kPosition | kRotation);
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    if (!(cached_ & kPosition)) {
        // The parent's own rotation and scale act on this offset, so the whole chain is applied,
        // not just a sum of positions.
        worldPosition_ = parent_->TransformPoint(localPosition_);
        cached_ |= kPosition;
    }
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (!(cached_ & kRotation)) {
        worldRotation_ = parent_->rotation() * localRotation_;
        cached_ |= kRotation;
    }
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    if (!(cached_ & kScale)) {
        // A component-wise product, so skew from a rotated child under an unevenly scaled parent
        // is not represented; the matrix does carry it.
        worldScale_ = parent_->lossyScale() * localScale_;
        cached_ |= kScale;
    }
    return worldScale_;
}

void Transform::setPosition(const Vector3& p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quaternion& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Matrix4 Transform::localToWorldMatrix() const {
    if (!(cached_ & kMatrix)) {
        // Applied right to left: scale, then rotation, then translation, the same order as
        // TransformPoint.
        const Matrix4 local = glm::translate(Matrix4(1.f), localPosition_) *
                              glm::mat4_cast(localRotation_) *
                              glm::scale(Matrix4(1.f), localScale_);
        worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        cached_ |= kMatrix;
    }
    return worldMatrix_;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes TransformPoint from the outermost ancestor inward. For a root at x = 1 with scale 2
    // and no rotation, world x = 5 gives (5 - 1) / 2 = 2.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero has no inverse; it yields 0 instead of infinity or NaN.
    auto safeDiv = [](float v, float s) { return s == 0.f ? 0.f : v / s; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
    const Vector3 dir = worldTarget - position();
    // A target at this position gives no direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(LookRotation(dir, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose must be read before relinking, while the old parent chain still defines it.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * worldRot : worldRot;
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.f);
        // World scale 6 under a parent scale of 2 becomes local 3. Under a zero parent scale the
        // world value is stored as the local one.
        auto safeDiv = [](float v, float s) { return s == 0.f ? v : v / s; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                       safeDiv(worldScale.z, ps.z)};
    }
    markChanged(TransformChange::Hierarchy, 0);
    // Runs once the new link is in place, because active state follows the new parent; a root
    // counts as having an active one.
    gameObject().refreshActive(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(i)];
}

Transform* Transform::Find(std::string_view name) const {
    const auto slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name != head) continue;
        if (slash == std::string_view::npos) return c;
        // When the rest of the path fails here, the loop goes on to later siblings of the same
        // name.
        if (Transform* deeper = c->Find(name.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    std::erase(sib, this);
    // Clamped after removal, so among 4 siblings an index of 9 becomes 3, the last place.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

}  // namespace engine
