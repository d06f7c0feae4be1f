#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

// Affine 3x4 matrix (rotation/scale block and translation column).
struct Matrix3x4 {
  float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix3x4 operator*(const Matrix3x4& o) const;
  Matrix3x4 Inverse() const;
  static Matrix3x4 TRS(Vector3 t, const Quaternion& r, Vector3 s);
};

// Placement of a scene object: local position, rotation (Euler degrees, each
// read back in [0, 360)) and scale relative to the parent. Every change bumps
// a stamp on this transform and its descendants so that the physics layer
// can tell when a body has to follow its transform.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  Transform* Parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world placement is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
  const std::vector<Transform*>& Children() const { return children_; }
  // First descendant (depth first) whose object has this name; "a/b" walks a path.
  Transform* Find(const std::string& name) const;
  bool IsChildOf(const Transform* other) const;
  Transform* Root();

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Vector3 Position() const;
  void SetPosition(Vector3 p);

  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& q);

  Vector3 LocalEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 degrees);
  Vector3 EulerAngles() const;
  void SetEulerAngles(Vector3 degrees);

  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  // World scale, ignoring any skew from rotated parents.
  Vector3 LossyScale() const;

  // World axes of this object (not normalised when scaled).
  Vector3 Right() const;
  Vector3 Up() const;

  void Translate(Vector3 delta) { SetPosition(Position() + delta); }
  void Rotate(Vector3 eulerDegrees);  // about local axes

  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  const Matrix3x4& LocalToWorld() const;

  // Changes whenever this transform or an ancestor changes.
  uint64_t Stamp() const { return stamp_; }
  // Changes whenever any transform gets a new parent or loses its own.
  static uint64_t HierarchySerial();

  // Used by the scene when the owner dies.
  void DetachAll();

 private:
  void Changed();
  void RemoveChild(Transform* child);

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localEuler_{};
  Vector3 localScale_{1, 1, 1};
  mutable Matrix3x4 world_{};
  mutable bool worldDirty_ = true;
  uint64_t stamp_ = 1;
};

}  // namespace eng
