/*
 * Places objects in a parent-child tree and caches a local-to-world matrix for each. Setters
 * convert their argument to local values, store those and call Changed, which marks the whole
 * subtree stale and restamps it. LocalToWorld then rebuilds on demand, asking the parent for its
 * matrix first. Rotation and lossy scale are not cached but multiplied up the parent chain on each
 * read.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneChanges.h"

namespace eng {

namespace {
// Shared by all transforms and starting at the value a new transform carries, so the first change
// gives 2 and no two changes get the same stamp.
uint64_t g_stamp = 1;
uint64_t g_hierarchy = 1;
}  // namespace

uint64_t Transform::HierarchySerial() { return g_hierarchy; }

Vector3 Matrix3x4::MultiplyPoint(Vector3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix3x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// The missing fourth row counts as 0 0 0 1, which is why this matrix's own translation is added in
// the last column only. The right-hand operand is applied to a point first.
Matrix3x4 Matrix3x4::operator*(const Matrix3x4& o) const {
  Matrix3x4 r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      float v = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
      if (j == 3) v += m[i][3];
      r.m[i][j] = v;
    }
  }
  return r;
}

// Inverts the 3x3 block by cofactors over the determinant, then sends the translation back through
// that inverted block. With scale 2 and x translation 6, the result has scale 0.5 and translation
// -3, so x = 10 maps back to 2.
Matrix3x4 Matrix3x4::Inverse() const {
  const float a = m[0][0], b = m[0][1], c = m[0][2];
  const float d = m[1][0], e = m[1][1], f = m[1][2];
  const float g = m[2][0], h = m[2][1], i = m[2][2];
  float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  Matrix3x4 r;
  // Without skew the determinant is the product of the three scales, so a uniform scale of 1e-7
  // (about 1e-21) already counts as zero here.
  if (std::fabs(det) < 1e-20f) {
    // A zero scale has no inverse: keep translation only so callers get a
    // finite answer instead of NaN.
    r.m[0][3] = -m[0][3];
    r.m[1][3] = -m[1][3];
    r.m[2][3] = -m[2][3];
    return r;
  }
  float inv = 1.0f / det;
  r.m[0][0] = (e * i - f * h) * inv;
  r.m[0][1] = (c * h - b * i) * inv;
  r.m[0][2] = (b * f - c * e) * inv;
  r.m[1][0] = (f * g - d * i) * inv;
  r.m[1][1] = (a * i - c * g) * inv;
  r.m[1][2] = (c * d - a * f) * inv;
  r.m[2][0] = (d * h - e * g) * inv;
  r.m[2][1] = (b * g - a * h) * inv;
  r.m[2][2] = (a * e - b * d) * inv;
  for (int k = 0; k < 3; ++k)
    r.m[k][3] = -(r.m[k][0] * m[0][3] + r.m[k][1] * m[1][3] + r.m[k][2] * m[2][3]);
  return r;
}

Matrix3x4 Matrix3x4::TRS(Vector3 t, const Quaternion& q, Vector3 s) {
  Matrix3x4 r;
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  float rot[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                     {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                     {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
  const float sc[3] = {s.x, s.y, s.z};
  // Scaling whole columns means scale acts before rotation, and translation comes last. With scale
  // 2, 90 degrees about z and translation (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then
  // (0, 2, 0), then (5, 2, 0).
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = rot[i][j] * sc[j];
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

// Descends even into children that are already dirty, because each change must give them a new
// stamp too. The move is recorded per object, as a child may be on another layer than its parent.
// The recursion ends only because SetParent refuses cycles.
void Transform::Changed() {
  worldDirty_ = true;
  stamp_ = ++g_stamp;
  if (owner_) SceneChanges::Moved(owner_->layer);
  for (Transform* c : children_) c->Changed();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world placement has to be read before the links change, since these getters go through
  // parent_.
  Vector3 pos = Position();
  Quaternion rot = Rotation();
  Vector3 lossy = LossyScale();
  Vector3 euler = EulerAngles();
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  ++g_hierarchy;
  SceneChanges::Structure();
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(pos);
      localRotation_ = parent_->Rotation().Inverse() * rot;
      localEuler_ = localRotation_.EulerAngles();
      Vector3 ps = parent_->LossyScale();
      // Divides out the new parent's scale per axis: world scale 6 under a parent of scale 2
      // becomes local 3. A parent axis of zero gives 0 instead of a division by zero.
      localScale_ = {ps.x != 0 ? lossy.x / ps.x : 0, ps.y != 0 ? lossy.y / ps.y : 0,
                     ps.z != 0 ? lossy.z / ps.z : 0};
    } else {
      localPosition_ = pos;
      localRotation_ = rot;
      localEuler_ = euler;
      localScale_ = lossy;
    }
  }
  // Needed without worldPositionStays as well: the local values are then untouched, but the world
  // placement they lead to is different.
  Changed();
  // Under a hidden parent the object is hidden too (and shown again when
  // moved out from under it).
  if (owner_) owner_->PropagateActive();
}

void Transform::RemoveChild(Transform* child) {
  // Erasing in place keeps the order of the remaining siblings, on which GetChild indices and the
  // first match in Find depend.
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

// Cuts the links in both directions, so neither the parent nor a child keeps a pointer to this
// transform.
void Transform::DetachAll() {
  ++g_hierarchy;
  SceneChanges::Structure();
  if (parent_) parent_->RemoveChild(this);
  parent_ = nullptr;
  for (Transform* c : children_) c->parent_ = nullptr;
  children_.clear();
}

Transform* Transform::Find(const std::string& name) const {
  auto slash = name.find('/');
  if (slash != std::string::npos) {
    // Only the first match for the leading part is followed: if that object has no match for the
    // rest, the result is null even when a later object of the same name has one.
    Transform* first = Find(name.substr(0, slash));
    return first ? first->Find(name.substr(slash + 1)) : nullptr;
  }
  // Direct children are all compared before any subtree is searched, so a direct child wins over a
  // deeper match under an earlier sibling.
  for (Transform* c : children_)
    if (c->owner_ && c->owner_->name == name) return c;
  for (Transform* c : children_)
    if (Transform* t = c->Find(name)) return t;
  return nullptr;
}

// The walk starts at this transform itself, so a transform counts as its own child; a null
// argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  Changed();
}

Vector3 Transform::Position() const {
  if (!parent_) return localPosition_;
  return parent_->LocalToWorld().MultiplyPoint(localPosition_);
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q;
  // The angles are derived from the quaternion here, so they may be a different triple for the
  // same rotation than the one a caller started from.
  localEuler_ = q.EulerAngles();
  Changed();
}

Quaternion Transform::Rotation() const {
  if (!parent_) return localRotation_;
  return parent_->Rotation() * localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * q : q);
}

void Transform::SetLocalEulerAngles(Vector3 d) {
  // The angles are kept as given (in [0, 360)) so that reading back what was
  // written gives the same numbers, not an equivalent triple.
  localEuler_ = Repeat360(d);
  localRotation_ = Quaternion::Euler(d);
  Changed();
}

Vector3 Transform::EulerAngles() const {
  if (!parent_) return localEuler_;
  return Rotation().EulerAngles();
}

void Transform::SetEulerAngles(Vector3 d) {
  // Without a parent, world and local angles are the same, so the given numbers can be kept. Under
  // a parent they must pass through quaternions.
  if (!parent_) {
    SetLocalEulerAngles(d);
    return;
  }
  SetRotation(Quaternion::Euler(d));
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  Changed();
}

// Multiplies axis by axis and ignores rotation: a child of scale (3, 1, 1) under a parent of (2,
// 1, 1) gives (6, 1, 1) even if the child is turned 90 degrees.
Vector3 Transform::LossyScale() const {
  if (!parent_) return localScale_;
  return Vector3::Scale(parent_->LossyScale(), localScale_);
}

Vector3 Transform::Right() const { return Rotation() * Vector3{1, 0, 0}; }
Vector3 Transform::Up() const { return Rotation() * Vector3{0, 1, 0}; }

void Transform::Rotate(Vector3 e) { SetLocalRotation(localRotation_ * Quaternion::Euler(e)); }

Vector3 Transform::TransformPoint(Vector3 p) const { return LocalToWorld().MultiplyPoint(p); }

Vector3 Transform::InverseTransformPoint(Vector3 p) const { return LocalToWorld().Inverse().MultiplyPoint(p); }

// Returns a reference to the cache itself, so a rebuild after a later change overwrites what an
// earlier caller still refers to. The flag is mutable to let const readers refresh the matrix.
const Matrix3x4& Transform::LocalToWorld() const {
  if (worldDirty_) {
    Matrix3x4 local = Matrix3x4::TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

}  // namespace eng
