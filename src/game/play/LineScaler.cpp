/*
 * Cancels the bar's own x scale for the two caps and gives the middle whatever length they leave.
 */
#include "game/play/LineScaler.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

SNIP_REGISTER_COMPONENT(LineScaler);

void LineScaler::describe(engine::FieldVisitor& v) {
  v.field("left", left);
  v.field("center", center);
  v.field("right", right);
}

void LineScaler::Layout() {
  float barScale = transform()->localScale().x;
  // At a bar scale of 2 each cap scales to 0.1 and sits at -0.45 or 0.45, leaving 0.8 for the
  // middle; a zero scale skips the division.
  float cap = barScale != 0 ? TIP_LENGTH / barScale : 0.f;
  auto place = [](engine::Transform* t, float scaleX, float x) {
    if (!t) return;
    engine::Vector3 s = t->localScale();
    t->setLocalScale({scaleX, s.y, s.z});
    engine::Vector3 p = t->localPosition();
    t->setLocalPosition({x, p.y, p.z});
  };
  place(left, cap, -0.5f + cap * 0.5f);
  place(right, cap, 0.5f - cap * 0.5f);
  place(center, 1 - 2 * cap, 0);
}

}  // namespace game
