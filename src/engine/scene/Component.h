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

// The contact hooks a component type overrides; contacts are delivered only to those.
enum ContactHook : unsigned {
  kCollisionEnterHook = 1,
  kCollisionStayHook = 2,
  kCollisionExitHook = 4,
  kTriggerEnterHook = 8,
  kTriggerStayHook = 16,
  kTriggerExitHook = 32,
  kEveryContactHook = 63,
};

template <class T>
constexpr unsigned FramePassesOf();
template <class T>
constexpr unsigned ContactHooksOf();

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

  // The ContactHook bits of this component's type.
  unsigned contactHooks() const { return contactHooks_; }

 private:
  friend class GameObject;
  friend class World;
  template <class>
  friend struct ComponentRegistrar;
  GameObject* gameObject_ = nullptr;
  std::string typeName_;
  size_t liveIndex_ = 0;
  size_t passIndex_ = 0;
  size_t startIndex_ = 0;
  // A type made without knowing its overrides keeps every pass and hook.
  unsigned framePasses_ = kEveryFramePass;
  unsigned contactHooks_ = kEveryContactHook;
  template <class T>
  void LearnHooksOf() {
    framePasses_ = FramePassesOf<T>();
    contactHooks_ = ContactHooksOf<T>();
  }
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

template <class T>
constexpr unsigned ContactHooksOf() {
  using CollisionHook = void (Component::*)(const Collision2D&);
  using TriggerHook = void (Component::*)(Collider2D*);
  unsigned hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), CollisionHook>)
    hooks |= kCollisionEnterHook;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay2D), CollisionHook>)
    hooks |= kCollisionStayHook;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit2D), CollisionHook>)
    hooks |= kCollisionExitHook;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), TriggerHook>)
    hooks |= kTriggerEnterHook;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), TriggerHook>)
    hooks |= kTriggerStayHook;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit2D), TriggerHook>)
    hooks |= kTriggerExitHook;
  return hooks;
}

}  // namespace engine
