#pragma once
#include <array>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {

// The layout rectangle of a UI object: anchors in the parent's rectangle, a pivot, the anchored
// position of the pivot and the size delta. It drives the object's Transform: the local position
// is derived from the anchored position and the parent's rectangle, and a move made directly on
// the Transform is folded back into the anchored position.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  void describe(FieldVisitor& v) override;
  void Awake() override;

  Vector3 anchoredPosition3D() const;
  void setAnchoredPosition3D(Vector3 p);
  Vector2 anchoredPosition() const { return anchoredPosition3D(); }
  void setAnchoredPosition(Vector2 p);

  // The rectangle in local space, relative to the pivot.
  Rect rect() const;
  // The same, given the parent's rectangle (nullptr: no parent rectangle). A walk down the tree
  // passes each rectangle on instead of working it out again from the root for every child.
  Rect RectWithin(const Rect* parent) const;
  Vector2 size() const { return rect().size(); }
  // Sets the size delta so the rectangle has this size along both axes.
  void setSize(Vector2 size);
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  RectTransform* parentRect() const;

  // Re-derives the Transform's local position from the anchored position and the parent.
  void Sync() const;
  // Sync() given the parent's rectangle, as RectWithin.
  void SyncWithin(const Rect* parent) const;
  // Sync() of every layout rectangle from the root down to this one, so world positions are fresh.
  void SyncHierarchy() const;

 private:
  Vector3 AnchorReference(const Rect* parent) const;
  mutable Vector3 anchoredPosition_;
  mutable Vector3 lastWritten_;
  mutable bool written_ = false;
  // Layout asks for the parent's rect many times a frame; found again only when it changes.
  mutable Ref<RectTransform> parentRect_;
};

}  // namespace engine
