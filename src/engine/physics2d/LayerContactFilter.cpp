/*
 * Answers by the layers the two objects have at the moment Box2D asks.
 */
#include "engine/physics2d/LayerContactFilter.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerCollisionMatrix.h"
#include "engine/scene/GameObject.h"

namespace engine {

bool LayerContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  auto* a = reinterpret_cast<Collider2D*>(fixtureA->GetUserData().pointer);
  auto* b = reinterpret_cast<Collider2D*>(fixtureB->GetUserData().pointer);
  // A fixture without a collider has no layer to look up, so the matrix cannot exclude it.
  if (!a || !b) return true;
  return matrix_.Collides(a->gameObject()->layer(), b->gameObject()->layer());
}

}  // namespace engine
