/*
 * Resolves the touched object on each call through its references, body before collider, so both
 * results are null once neither reference resolves.
 */
#include "engine/physics2d/Collision2D.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

GameObject* Collision2D::gameObject() const {
  if (Rigidbody2D* body = rigidbody.get()) return body->gameObject();
  if (Collider2D* c = collider.get()) return c->gameObject();
  return nullptr;
}

Transform* Collision2D::transform() const {
  GameObject* object = gameObject();
  return object ? object->transform() : nullptr;
}

}  // namespace engine
