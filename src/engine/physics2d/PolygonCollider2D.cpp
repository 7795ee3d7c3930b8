/*
 * Turns an authored outline into Box2D shapes: setPoints stores new points and rebuilds, and
 * BuildShapes maps them into body space through the placement before handing them to the polygon
 * helper.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics2d/PolygonShapes.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

void PolygonCollider2D::describe(FieldVisitor& v) {
  Collider2D::describe(v);
  v.field("points", points_);
}

void PolygonCollider2D::setPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  Rebuild();
}

void PolygonCollider2D::BuildShapes(const ColliderPlacement& placement,
                                    std::vector<std::unique_ptr<b2Shape>>& shapes) const {
  std::vector<b2Vec2> outline;
  outline.reserve(points_.size());
  for (Vector2 p : points_) outline.push_back(placement.ToBody(p));
  // A rejected outline is reported with the object's path, since the author must correct the
  // points in the data.
  if (!AddSimplePolygon(outline, shapes))
    Log::Error("PolygonCollider2D on " + gameObject()->path() +
               ": the points must outline a simple polygon of at least 3 distinct points.");
}

SNIP_REGISTER_COMPONENT(PolygonCollider2D);

}  // namespace engine
