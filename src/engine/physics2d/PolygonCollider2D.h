#pragma once
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A simple polygon outline (any winding, convex or not), split into convex pieces for Box2D.
class PolygonCollider2D : public Collider2D {
 public:
  void describe(FieldVisitor& v) override;
  const std::vector<Vector2>& points() const { return points_; }
  void setPoints(std::vector<Vector2> points);

 protected:
  void BuildShapes(const ColliderPlacement& placement,
                   std::vector<std::unique_ptr<b2Shape>>& shapes) const override;

 private:
  std::vector<Vector2> points_ = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
