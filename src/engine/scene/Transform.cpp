/*
 * Derives world poses from local ones on demand and keeps the parent and child links consistent.
 * Changes made here to a pose or a parent take a new number from one shared counter, and a world
 * pose is rebuilt only when the highest number on its parent chain differs from the one it was
 * built with. World-space setters convert into the parent's space before storing. Reparenting
 * detaches first, then joins the new child or root list, and last reports the earlier active state
 * to the world.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <atomic>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
std::atomic<uint64_t> lastChangeStamp{0};
}  // namespace

// Undoes position, then rotation, then scale. With position (10, 0, 0), no rotation and scale 2,
// the point (12, 0, 0) gives (1, 0, 0). An axis with zero scale gives 0 instead of a division by
// zero.
Vector3 Transform::InverseOf(const WorldPose& w, Vector3 p) {
  Vector3 local = Quaternion::Inverse(w.rotation) * (p - w.position);
  Vector3 s = w.scale;
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.f; };
  return {safeDiv(local.x, s.x), safeDiv(local.y, s.y), safeDiv(local.z, s.z)};
}

void Transform::MarkChanged() {
  changeStamp_ = lastChangeStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

// A change anywhere above raises this maximum, because new stamps are larger than earlier ones.
// With stamps 5 here, 9 on the parent and 7 above it the result is 9; moving the topmost one then
// gives at least 10.
uint64_t Transform::poseStamp() const {
  uint64_t stamp = changeStamp_;
  for (const Transform* t = parent_; t; t = t->parent_) stamp = std::max(stamp, t->changeStamp_);
  return stamp;
}

// Needs a parent; callers handle roots, whose local values are already the world values.
const Transform::WorldPose& Transform::worldPose() const {
  const uint64_t stamp = poseStamp();
  if (stamp != worldStamp_) {
    const WorldPose above = parent_->pose();
    world_.position = above.position + above.rotation * Vector3::Scale(above.scale, localPosition_);
    world_.rotation = above.rotation * localRotation_;
    world_.scale = Vector3::Scale(above.scale, localScale_);
    worldStamp_ = stamp;
  }
  return world_;
}

Transform::WorldPose Transform::pose() const {
  if (!parent_) return {localPosition_, localRotation_, localScale_};
  return worldPose();
}

Vector3 Transform::position() const { return parent_ ? worldPose().position : localPosition_; }
void Transform::setPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkChanged();
}
Quaternion Transform::rotation() const { return parent_ ? worldPose().rotation : localRotation_; }
void Transform::setRotation(Quaternion q) {
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
  MarkChanged();
}
Vector3 Transform::lossyScale() const { return parent_ ? worldPose().scale : localScale_; }
void Transform::GetPositionAndRotation(Vector3& position, Quaternion& rotation) const {
  const WorldPose w = pose();
  position = w.position;
  rotation = w.rotation;
}
void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  if (parent_) {
    const WorldPose above = parent_->pose();
    localPosition_ = InverseOf(above, position);
    localRotation_ = Quaternion::Inverse(above.rotation) * rotation;
  } else {
    localPosition_ = position;
    localRotation_ = rotation;
  }
  MarkChanged();
}
Vector3 Transform::TransformPoint(Vector3 p) const {
  const WorldPose w = pose();
  return w.position + w.rotation * Vector3::Scale(w.scale, p);
}
Vector3 Transform::TransformVector(Vector3 v) const {
  const WorldPose w = pose();
  return w.rotation * Vector3::Scale(w.scale, v);
}
Vector3 Transform::InverseTransformPoint(Vector3 p) const { return InverseOf(pose(), p); }
void Transform::Rotate(Vector3 eulerDelta) {
  localRotation_ = localRotation_ * Quaternion::Euler(eulerDelta);
  MarkChanged();
}

// Leaves the object in no child or root list; SetParent then puts it into one.
void Transform::DetachFromParent() {
  if (parent_) {
    std::erase(parent_->children_, this);
  } else {
    gameObject()->world().RemoveRoot(gameObject());
  }
  parent_ = nullptr;
  MarkChanged();
  GameObject::HierarchyChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(this)) return;
  // These values are taken before detaching, because they depend on the old parent chain.
  bool wasActive = gameObject()->activeInHierarchy();
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  Scene* previousScene = gameObject()->scene();
  DetachFromParent();
  parent_ = newParent;
  MarkChanged();
  GameObject::HierarchyChanged();
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    gameObject()->world().AddRoot(gameObject(), previousScene);
  }
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 becomes 3; under a parent scale of 0 the world value
    // is stored unchanged.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                   safeDiv(worldScale.z, ps.z)};
    MarkChanged();
  }
  gameObject()->world().OnActiveChanged(gameObject(), wasActive);
}

// Each part is matched against direct children only, and the first child of that name is taken. An
// empty part is a name like any other, so "A/" looks for a child of A with an empty name.
Transform* Transform::Find(const std::string& path) const {
  const Transform* current = this;
  size_t start = 0;
  while (current && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->gameObject()->name == part) {
        next = c;
        break;
      }
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject()->world().RootIndex(gameObject());
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    gameObject()->world().SetRootIndex(gameObject(), index);
    return;
  }
  auto& list = parent_->children_;
  // Removed first, so the index counts the other siblings: in A, B, C, moving A to 1 gives B, A,
  // C.
  std::erase(list, this);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

// For a child the huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// An object counts as a child of itself, and null is never a match.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace engine
