// Transform — position, rotation and scale of a game object, local to its parent.
//
// World values (position, rotation, lossy scale, the local-to-world matrix) are worked out from the
// parent chain when first read and kept until something they depend on changes: a change of the
// transform itself or of any ancestor, or a new parent, drops them for the whole subtree. A read of
// an unchanged transform is a copy, however deep it sits. The kept values are the very numbers the
// chain gives, so reading twice never differs by a rounding.
//
// Every change also marks the transform and its whole subtree `hasChanged` (the physics world reads
// and clears it for rigid bodies) and tells the transform's watcher, if it has one, what changed:
// the physics world watches the transforms of its colliders and bodies, so it takes in only the
// moves that happened and knows when nothing did.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

// What a change did to a watched transform. Own* are changes of its own local values; Hierarchy is
// a new parent or a change of an ancestor (anything may have moved).
enum class TransformChange : std::uint8_t {
    None = 0,
    OwnPosition = 1,
    OwnRotation = 2,
    OwnScale = 4,
    Hierarchy = 8,
};
constexpr TransformChange operator|(TransformChange a, TransformChange b) {
    return static_cast<TransformChange>(static_cast<std::uint8_t>(a) |
                                        static_cast<std::uint8_t>(b));
}

// Hears about every change of the transforms it watches (one watcher per transform). Called in the
// middle of the change: read nothing of the transform there, note it and look later.
class TransformWatcher {
  public:
    virtual void TransformChanged(Transform& t, TransformChange what) = 0;

  protected:
    ~TransformWatcher() = default;
};

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local values.
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void setLocalPosition(const Vector3& p);
    void setLocalRotation(const Quaternion& q);
    void setLocalScale(const Vector3& s);
    void setLocalEulerAngles(const Vector3& e) { setLocalRotation(Euler(e)); }

    // World values.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    Vector3 lossyScale() const;
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& q);
    void setEulerAngles(const Vector3& e) { setRotation(Euler(e)); }

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

    void Translate(const Vector3& delta) { setPosition(position() + delta); }  // world space
    // Rotates by Euler angles in local space (the default of most engines).
    void Rotate(const Vector3& eulerDegrees) {
        setLocalRotation(localRotation_ * Euler(eulerDegrees));
    }
    void RotateWorld(const Vector3& eulerDegrees) { setRotation(Euler(eulerDegrees) * rotation()); }
    void LookAt(const Vector3& worldTarget, const Vector3& up = Vec3::up);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, like an editor drag.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Direct or nested child by name; "a/b" walks a path.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& other) const;
    Transform& root();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    bool hasChanged = true;

    // The watcher told of every change (nullptr for none). Whoever sets it clears it before it
    // goes.
    TransformWatcher* watcher() const { return watcher_; }
    void setWatcher(TransformWatcher* w) { watcher_ = w; }

  private:
    friend class Engine;

    // Which kept world values are valid.
    enum Cached : std::uint8_t {
        kPosition = 1,
        kRotation = 2,
        kScale = 4,
        kMatrix = 8,
    };
    // A change of this transform's own values: `keep` are the kept world values that do not
    // depend on what changed. The subtree below loses all of its own.
    void markChanged(TransformChange what, std::uint8_t keep);
    void markAncestorChanged();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    TransformWatcher* watcher_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    // Kept world values, filled on first read.
    mutable std::uint8_t cached_ = 0;
    mutable Vector3 worldPosition_{0, 0, 0};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1, 1, 1};
    mutable Matrix4 worldMatrix_{1.f};
};

}  // namespace engine
