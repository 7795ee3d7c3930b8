#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class FieldVisitor;
class GameObject;
class Transform;
class World;
struct Collision2D;
class Collider2D;

// The per-frame hooks a component type overrides; the frame's passes call only those.
enum FramePass : unsigned {
  kFixedUpdatePass = 1,
  kUpdatePass = 2,
  kLateUpdatePass = 4,
  kEveryFramePass = kFixedUpdatePass | kUpdatePass | kLateUpdatePass,
};

template <class T>
constexpr unsigned FramePassesOf();

// A behaviour attached to a GameObject. Hooks follow the frame order of the runtime: Awake and
// OnEnable at creation (or first activation), Start before the first Update, then per frame.
class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  // Every component of this object, this one included.
  const std::vector<std::unique_ptr<Component>>& siblings() const;
  World& world() const;
  const std::string& name() const;
  // The registered type name ("Rope", "Rigidbody2D").
  const std::string& typeName() const { return typeName_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const {
    for (const auto& c : siblings())
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) return t;
    return nullptr;
  }

  // Authored fields, listed once.
  virtual void describe(FieldVisitor&) {}
  // Components with a lower order are created first within one batch (scene load, instantiate).
  virtual int executionOrder() const { return 0; }
  // Called by the prefab loader once the whole tree is built and its references resolved,
  // before anything wakes. Data that would break the game at run time throws `FieldError`
  // naming the field, or `std::invalid_argument` for the object as a whole; the load then fails.
  virtual void CheckLoaded() const {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerStay2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class World;
  template <class>
  friend struct ComponentRegistrar;
  GameObject* gameObject_ = nullptr;
  std::string typeName_;
  size_t liveIndex_ = 0;
  size_t passIndex_ = 0;
  // A type made without knowing its overrides keeps every pass.
  unsigned framePasses_ = kEveryFramePass;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

template <class T>
constexpr unsigned FramePassesOf() {
  using Hook = void (Component::*)();
  unsigned passes = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) passes |= kFixedUpdatePass;
  if constexpr (!std::is_same_v<decltype(&T::Update), Hook>) passes |= kUpdatePass;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>) passes |= kLateUpdatePass;
  return passes;
}

}  // namespace engine
