#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

namespace detail {
// One address per component type, naming it in an object's lookup cache.
template <class T>
inline constexpr char kLookupKey = 0;
}  // namespace detail

class GameObject : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";

  World& world() const { return *world_; }
  Scene* scene() const;
  Transform* transform() const { return transform_; }

  int layer() const { return layer_; }
  void setLayer(int layer);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool CompareTag(const std::string& t) const { return tag == t; }

  template <class T>
  T* AddComponent() {
    auto component = std::make_unique<T>();
    component->template LearnHooksOf<T>();
    T* raw = component.get();
    Attach(std::move(component), typeid(T));
    return raw;
  }
  // Adds a component of a registered type by name; nullptr when the name is unknown.
  Component* AddComponent(const std::string& typeName);

  // The answer is kept until this object's components change: layout and input ask for the same
  // types of every interface object every frame, and each miss is a dynamic_cast per component.
  template <class T>
  T* GetComponent() const {
    const void* type = &detail::kLookupKey<T>;
    for (const Lookup& lookup : lookups_)
      if (lookup.type == type) return static_cast<T*>(lookup.found);
    T* found = nullptr;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) {
        found = t;
        break;
      }
    lookups_.push_back({type, found});
    return found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    if (!GetComponent<T>()) return out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children())
      if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (t->gameObject()->activeInHierarchy())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // "Root/Child/Grandchild", for diagnostics.
  std::string path() const;

 private:
  friend class World;
  friend class Transform;
  GameObject(World& world, std::string name);
  void Attach(std::unique_ptr<Component> component, const std::type_info& type);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : transform_->children())
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  // A component was added, removed or marked for destruction.
  void ComponentsChanged() { lookups_.clear(); }
  // Any object's activeSelf or parent changed: every cached activeInHierarchy is stale.
  static void HierarchyChanged() { ++hierarchyGeneration_; }

  World* world_;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  struct Lookup {
    const void* type;
    void* found;
  };
  mutable std::vector<Lookup> lookups_;
  size_t worldIndex_ = 0;
  int layer_ = 0;
  bool activeSelf_ = true;
  // activeInHierarchy is asked for every component several times a frame; the walk up the
  // parents is redone only after the hierarchy changed.
  inline static uint64_t hierarchyGeneration_ = 1;
  mutable uint64_t activeGeneration_ = 0;
  mutable bool activeInHierarchy_ = true;
};

namespace detail {
template <class T>
Object* PickTarget(GameObject* found) {
  if (!found) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>)
    return found;
  else
    return found->GetComponent<T>();
}
std::string TypeNameOf(const std::type_info& type);
template <class T>
const char* TargetName() {
  static const std::string name = TypeNameOf(typeid(T));
  return name.c_str();
}
}  // namespace detail

}  // namespace engine
