/*
 * Supplies a box outline to the Collider2D machinery, which calls BuildShapes whenever fixtures
 * are made; the size is in unscaled collider units.
 */
#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  void describe(FieldVisitor& v) override;
  Vector2 size() const { return size_; }
  void setSize(Vector2 size);

 protected:
  void BuildShapes(const ColliderPlacement& placement,
                   std::vector<std::unique_ptr<b2Shape>>& shapes) const override;

 private:
  Vector2 size_ = {1, 1};
};

}  // namespace engine
