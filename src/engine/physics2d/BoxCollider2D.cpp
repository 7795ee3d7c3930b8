/*
 * Turns a size into a four-cornered Box2D polygon, which the base class makes into fixtures;
 * changing the size rebuilds them.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics2d/PolygonShapes.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

void BoxCollider2D::describe(FieldVisitor& v) {
  Collider2D::describe(v);
  v.field("size", size_);
}

void BoxCollider2D::setSize(Vector2 size) {
  size_ = size;
  Rebuild();
}

void BoxCollider2D::BuildShapes(const ColliderPlacement& placement,
                                std::vector<std::unique_ptr<b2Shape>>& shapes) const {
  Vector2 h = size_ * 0.5f;
  // Corners run counter-clockwise from the lower left in collider space. Each is converted
  // separately, so rotation and uneven scale reach the polygon.
  b2Vec2 corners[4] = {placement.ToBody({-h.x, -h.y}), placement.ToBody({h.x, -h.y}),
                       placement.ToBody({h.x, h.y}), placement.ToBody({-h.x, h.y})};
  if (!AddConvexPolygon(corners, 4, shapes))
    Log::Error("BoxCollider2D on " + gameObject()->path() + ": size must be above 0 on both axes.");
}

SNIP_REGISTER_COMPONENT(BoxCollider2D);

}  // namespace engine
