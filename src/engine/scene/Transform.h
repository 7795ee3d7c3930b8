#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// Position, rotation and scale relative to the parent, and the ordered children.
class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkChanged();
  }
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion q) {
    localRotation_ = q;
    MarkChanged();
  }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) {
    localScale_ = s;
    MarkChanged();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void setPosition(Vector3 p);
  Quaternion rotation() const;
  void setRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  // Both at once, working out the parents' pose once.
  void GetPositionAndRotation(Vector3& position, Quaternion& rotation) const;
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformVector(Vector3 v) const;
  void Rotate(Vector3 eulerDelta);

  // Grows whenever this Transform's world pose may have changed (its own or an ancestor's local
  // pose, or its parent): an unchanged stamp means position() and rotation() give what they
  // gave before, so the physics step need not work them out to find moves made by code.
  uint64_t poseStamp() const;

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or a path of names separated by '/'.
  Transform* Find(const std::string& path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  Transform* root();
  bool IsChildOf(const Transform* other) const;

 private:
  friend class GameObject;
  friend class World;
  void DetachFromParent();
  void MarkChanged();
  // The world pose through the parents, worked out again only when the pose stamp moved on.
  struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  const WorldPose& worldPose() const;
  // The world pose of any Transform, a root's being its local one.
  WorldPose pose() const;
  // A world point in the space of a Transform with this world pose.
  static Vector3 InverseOf(const WorldPose& pose, Vector3 p);
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t changeStamp_ = 0;
  mutable WorldPose world_;
  mutable uint64_t worldStamp_ = std::numeric_limits<uint64_t>::max();
};

}  // namespace engine
