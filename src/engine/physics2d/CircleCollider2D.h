/*
 * Supplies a circle to the Collider2D machinery, which calls BuildShapes whenever fixtures are
 * made; the radius is in collider units, before scaling.
 */
#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  void describe(FieldVisitor& v) override;
  float radius() const { return radius_; }
  void setRadius(float radius);

 protected:
  void BuildShapes(const ColliderPlacement& placement,
                   std::vector<std::unique_ptr<b2Shape>>& shapes) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
