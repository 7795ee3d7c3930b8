/*
 * Creates game objects, attaches their components and answers questions that depend on the parent
 * chain. Both ways of adding a component record its owner and type name and clear the lookup cache
 * before the world is told of it. Active state is worked out on demand and cached against a
 * counter shared by all objects, which hierarchy changes advance. Scene, path and active state are
 * found by going up the parent transforms.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <utility>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(&world) {
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  transform->gameObject_ = this;
  transform->typeName_ = "Transform";
  components_.push_back(std::move(transform));
}

void GameObject::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

bool GameObject::activeInHierarchy() const {
  if (activeGeneration_ != hierarchyGeneration_) {
    // The parent answers from the same kind of cache, so only ancestors with an old generation are
    // recomputed.
    activeInHierarchy_ = activeSelf_ && (!transform_->parent() ||
                                         transform_->parent()->gameObject()->activeInHierarchy());
    activeGeneration_ = hierarchyGeneration_;
  }
  return activeInHierarchy_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag changes, since the world is handed the earlier state.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  HierarchyChanged();
  world_->OnActiveChanged(this, wasActive);
}

Component* GameObject::AddComponent(const std::string& typeName) {
  std::unique_ptr<Component> component = ComponentRegistry::Create(typeName);
  if (!component) return nullptr;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  ComponentsChanged();
  raw->gameObject_ = this;
  raw->typeName_ = typeName;
  world_->OnComponentAdded(raw);
  return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component, const std::type_info& type) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->typeName_ = detail::TypeNameOf(type);
  components_.push_back(std::move(component));
  ComponentsChanged();
  world_->OnComponentAdded(raw);
}

Scene* GameObject::scene() const {
  // scene_ is taken from the topmost object; a child's own scene_ is not consulted.
  const Transform* t = transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject()->scene_;
}

std::string GameObject::path() const {
  std::string out = name;
  for (const Transform* t = transform_->parent(); t; t = t->parent())
    out = t->gameObject()->name + "/" + out;
  return out;
}

std::string detail::TypeNameOf(const std::type_info& type) {
  const std::string* registered = ComponentRegistry::NameOf(type);
  return registered ? *registered : std::string(type.name());
}

}  // namespace engine
