#pragma once
#include <box2d/box2d.h>

namespace engine {

class LayerCollisionMatrix;

// Box2D's own filter bits hold 16 layers; this one asks the 32-layer matrix about the colliders'
// objects instead.
class LayerContactFilter : public b2ContactFilter {
 public:
  explicit LayerContactFilter(const LayerCollisionMatrix& matrix) : matrix_(matrix) {}
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

 private:
  const LayerCollisionMatrix& matrix_;
};

}  // namespace engine
