/*
 * Clears away what enters the zone through the touched object's own Destroy where it has one, and
 * otherwise destroys the object that carries the body.
 */
#include "game/play/ObjectDestroyer.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/play/Ball.h"
#include "game/play/Link.h"
#include "game/play/Rope.h"
#include "game/play/Target.h"

namespace game {

void ObjectDestroyer::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || other->isDestroying()) return;
  engine::GameObject* object = other->gameObject();
  bool handled = false;
  if (Ball* ball = object->GetComponent<Ball>()) {
    ball->Destroy();
    handled = true;
  }
  if (Target* target = object->GetComponent<Target>()) {
    target->Destroy();
    handled = true;
  }
  if (Link* link = object->GetComponent<Link>()) {
    // A link without a rope still counts as handled, so it is left in place.
    if (Rope* rope = link->rope) rope->Destroy();
    handled = true;
  }
  if (handled) return;
  engine::Rigidbody2D* body = other->attachedRigidbody();
  // The collider may sit on a child of the body, so the body's object is the one to remove.
  engine::Destroy(body ? body->gameObject() : object);
}

SNIP_REGISTER_COMPONENT(ObjectDestroyer);

}  // namespace game
