/*
 * Derives an object's local position from its anchors, pivot, anchored position and parent
 * rectangle. Sizes are computed on demand by walking up the parents, while positions are written
 * to the transform by Sync. Sync also takes in moves made directly on the transform, so even const
 * getters may change state.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

SNIP_REGISTER_COMPONENT(RectTransform);

void RectTransform::describe(FieldVisitor& v) {
  v.field("anchorMin", anchorMin);
  v.field("anchorMax", anchorMax);
  v.field("pivot", pivot);
  v.field("anchoredPosition", anchoredPosition_);
  v.field("sizeDelta", sizeDelta);
}

void RectTransform::Awake() { Sync(); }

RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform()->parent();
  if (!parent) return nullptr;
  // The cached parent is reused only while it still belongs to the current parent and is not being
  // destroyed.
  if (RectTransform* known = parentRect_.get();
      known && known->transform() == parent && !known->isDestroying())
    return known;
  RectTransform* found = parent->gameObject()->GetComponent<RectTransform>();
  parentRect_ = found;
  return found;
}

Rect RectTransform::rect() const {
  RectTransform* parent = parentRect();
  if (!parent) return RectWithin(nullptr);
  const Rect within = parent->rect();
  return RectWithin(&within);
}

Rect RectTransform::RectWithin(const Rect* parent) const {
  Vector2 size = sizeDelta;
  if (parent) {
    Vector2 parentSize = parent->size();
    // Anchors 0 and 1 with a sizeDelta of -20 in a parent 300 wide give a width of 280.
    size.x += parentSize.x * (anchorMax.x - anchorMin.x);
    size.y += parentSize.y * (anchorMax.y - anchorMin.y);
  }
  // The pivot is the local origin: a 200 by 100 rectangle with pivot (0.5, 0) starts at (-100, 0).
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Solves RectWithin for sizeDelta, leaving the anchors as they are.
void RectTransform::setSize(Vector2 size) {
  Vector2 parentSize = parentRect() ? parentRect()->size() : Vector2{};
  sizeDelta = {size.x - parentSize.x * (anchorMax.x - anchorMin.x),
               size.y - parentSize.y * (anchorMax.y - anchorMin.y)};
  Sync();
}

Vector3 RectTransform::AnchorReference(const Rect* parent) const {
  if (!parent) return {};
  const Rect& p = *parent;
  // The pivot picks the point between the two anchors, so a stretched rectangle with pivot 0.5 is
  // placed from the middle of its anchor span.
  Vector2 anchor{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                 anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  return {p.x + p.width * anchor.x, p.y + p.height * anchor.y, 0};
}

void RectTransform::Sync() const {
  RectTransform* parent = parentRect();
  if (!parent) {
    SyncWithin(nullptr);
    return;
  }
  const Rect within = parent->rect();
  SyncWithin(&within);
}

void RectTransform::SyncWithin(const Rect* parent) const {
  Vector3 local = transform()->localPosition();
  // A difference from the last written position means something else moved the transform. If x was
  // written as 10 and is now 15, the anchored position gains 5 instead of the move being undone.
  // Before the first sync there is nothing to compare with.
  if (written_ && !(local == lastWritten_)) anchoredPosition_ += local - lastWritten_;
  Vector3 target = AnchorReference(parent) + anchoredPosition_;
  if (!(target == local)) transform()->setLocalPosition(target);
  lastWritten_ = target;
  written_ = true;
}

Vector3 RectTransform::anchoredPosition3D() const {
  Sync();
  return anchoredPosition_;
}

void RectTransform::setAnchoredPosition3D(Vector3 p) {
  // Takes in outside moves first; otherwise the second Sync would add them on top of the new
  // position.
  Sync();
  anchoredPosition_ = p;
  Sync();
}

void RectTransform::setAnchoredPosition(Vector2 p) {
  Vector3 current = anchoredPosition3D();
  setAnchoredPosition3D({p.x, p.y, current.z});
}

void RectTransform::SyncHierarchy() const {
  // Ancestors go first, since world positions pass through their transforms.
  if (RectTransform* parent = parentRect()) parent->SyncHierarchy();
  Sync();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  SyncHierarchy();
  Rect r = rect();
  const Transform* t = transform();
  // Corners run from bottom-left through top-left and top-right to bottom-right; Graphic::HitTest
  // needs this order to split the rectangle into two triangles.
  return {t->TransformPoint({r.x, r.y, 0}), t->TransformPoint({r.x, r.yMax(), 0}),
          t->TransformPoint({r.xMax(), r.yMax(), 0}), t->TransformPoint({r.xMax(), r.y, 0})};
}

}  // namespace engine
