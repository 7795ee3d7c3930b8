/*
 * Forwards a component's queries to the GameObject that owns it, so gameObject_ must be set before
 * transform(), world() or name() is used.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name; }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // enabled_ is not written here; the World receives the request while the old value still stands.
  gameObject_->world().SetComponentEnabled(this, enabled);
}

const std::vector<std::unique_ptr<Component>>& Component::siblings() const {
  return gameObject_->components();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !isDestroying() && gameObject_->activeInHierarchy();
}

}  // namespace engine
