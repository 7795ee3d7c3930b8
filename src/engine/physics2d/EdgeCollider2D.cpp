#include "engine/physics2d/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

void EdgeCollider2D::describe(FieldVisitor& v) {
  Collider2D::describe(v);
  v.field("points", points_);
}

void EdgeCollider2D::setPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  Rebuild();
}

void EdgeCollider2D::BuildShapes(const ColliderPlacement& placement,
                                 std::vector<std::unique_ptr<b2Shape>>& shapes) const {
  // Box2D refuses consecutive vertices closer than its slop.
  std::vector<b2Vec2> vertices;
  for (Vector2 p : points_) {
    b2Vec2 v = placement.ToBody(p);
    if (vertices.empty() || b2DistanceSquared(vertices.back(), v) > b2_linearSlop * b2_linearSlop)
      vertices.push_back(v);
  }
  if (vertices.size() < 2) {
    Log::Error("EdgeCollider2D on " + gameObject()->path() + ": needs at least 2 distinct points.");
    return;
  }
  // Box2D's chains collide on one side only; a row of two-sided edges is solid from both.
  for (size_t i = 0; i + 1 < vertices.size(); ++i) {
    auto edge = std::make_unique<b2EdgeShape>();
    edge->SetTwoSided(vertices[i], vertices[i + 1]);
    shapes.push_back(std::move(edge));
  }
}

SNIP_REGISTER_COMPONENT(EdgeCollider2D);

}  // namespace engine
