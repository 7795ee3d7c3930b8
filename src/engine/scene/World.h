#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// The runtime: owns every object, runs the lifecycle and the frame, loads scenes.
//
// Frame order: input hooks -> fixed steps (FixedUpdate, fixed-step hooks: tweens, physics and
// its callbacks) -> Start of new components -> Update -> after-update hooks (tweens, delayed
// calls) -> LateUpdate -> deferred destruction -> pending scene load -> render hooks.
class World {
 public:
  enum class Phase { Input, FixedStep, AfterUpdate, AfterLateUpdate, Render };
  using SceneBuilder = std::function<bool(World&, const std::string& sceneName)>;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that frame hooks and static lookups address; the last one created.
  static World* current();

  GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
  void Destroy(Object* object);
  void DestroyImmediate(Object* object);
  // Clones a live object tree; references inside the tree point into the copy.
  GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
  void DontDestroyOnLoad(GameObject* object);

  // Runs one frame of `unscaledDelta` real seconds.
  void Frame(float unscaledDelta);
  // Drops the game time not yet taken by fixed steps, so the next steps fall on the same frames
  // whatever ran before: something that starts afresh (a level) plays out the same each time.
  void ResetFixedStepPhase() { fixedAccumulator_ = 0; }
  // Registers a frame hook; lower order runs first within a phase.
  void AddHook(Phase phase, int order, std::function<void()> hook);

  Scene& activeScene() { return *scenes_.front(); }
  std::vector<Scene*> loadedScenes();
  // Queues a scene load for the end of this frame; the builder creates the scene's objects.
  void LoadScene(const std::string& name);
  void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
  // Replaces the active scene at once (tests and the first scene of a run).
  bool LoadSceneNow(const std::string& name);
  Event<const std::string&> sceneLoaded;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& object : objects_) {
      if (object->isDestroying() || (!includeInactive && !object->activeInHierarchy())) continue;
      for (const auto& c : object->components())
        if (auto* t = dynamic_cast<T*>(c.get());
            t && !c->isDestroying() && (includeInactive || c->enabled()))
          return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& object : objects_) {
      if (object->isDestroying() || !object->activeInHierarchy()) continue;
      for (T* t : object->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }

  // Per-world services (the physics world, the renderer...), created on first request.
  template <class T>
  T& service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it == services_.end()) {
      auto holder = std::make_shared<T>(*this);
      T& ref = *holder;
      services_.emplace(std::type_index(typeid(T)), std::move(holder));
      serviceOrder_.push_back(std::type_index(typeid(T)));
      return ref;
    }
    return *static_cast<T*>(it->second.get());
  }
  template <class T>
  T* findService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  void SendApplicationFocus(bool focus);
  void SendApplicationQuit();
  size_t objectCount() const { return objects_.size(); }

  // Lifecycle plumbing used by GameObject, Transform and the prefab loader.
  void OnComponentAdded(Component* component);
  void OnActiveChanged(GameObject* object, bool wasActiveInHierarchy);
  void SetComponentEnabled(Component* component, bool enabled);
  void AddRoot(GameObject* object, Scene* scene);
  void RemoveRoot(GameObject* object);
  int RootIndex(const GameObject* object) const;
  void SetRootIndex(GameObject* object, int index);
  // Holds back Awake/OnEnable of new components until ResumeCreation, so a whole tree is built
  // and wired before any of it wakes up.
  void SuspendCreation();
  void ResumeCreation();

 private:
  void RunAwake(Component* c);
  void RunEnable(Component* c);
  void RunDisable(Component* c);
  void CollectTree(GameObject* object, std::vector<GameObject*>& out);
  void DeleteObject(GameObject* object);
  void DeleteComponent(Component* component);
  void FlushDestroyed();
  void RunHooks(Phase phase);
  // Calls one per-frame hook of every started, active component whose type overrides it.
  void RunPass(FramePass pass);
  // Start for every woken component that is active now, in creation order.
  void StartNewComponents();
  void ForgetLive(Component* c);
  void UnloadScene(Scene* scene);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // front: the active scene; back: survivors
  std::vector<Component*> live_;                // awoken components, in creation order
  std::vector<Component*> passing_;             // those of live_ with a per-frame hook
  std::vector<Component*> unstarted_;           // those of live_ not started yet
  bool forgotten_ = false;                      // live_ or passing_ holds an emptied entry
  std::vector<Component*> pendingCreation_;
  // Each with its lifetime token, taken when queued: an object can be freed (its scene
  // unloaded) before the queue is flushed.
  std::vector<std::pair<Object*, std::weak_ptr<const void>>> destroyQueue_;
  int suspendDepth_ = 0;
  struct Hook {
    int order;
    std::function<void()> fn;
  };
  std::map<Phase, std::vector<Hook>> hooks_;
  std::map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::type_index> serviceOrder_;
  SceneBuilder sceneBuilder_;
  std::string pendingScene_;
  double fixedAccumulator_ = 0;
  World* previousCurrent_ = nullptr;
};

// Shorthands that address the object's own world.
void Destroy(Object* object);
void DestroyImmediate(Object* object);
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

}  // namespace engine
