/*
 * Keeps every object, component and scene of a world, and drives them through creation, waking,
 * frames and deletion. A component enters by OnComponentAdded, is woken by RunAwake and RunEnable,
 * gets its Start from StartNewComponents and is then called by RunPass. The lists of woken
 * components hold raw pointers, and each component stores its own index in them. Deletion only
 * empties an entry, and FlushDestroyed closes the gaps in live_ and passing_ later, so that loops
 * by index keep their place. Lifecycle callbacks can destroy other objects, which is why queued or
 * collected pointers travel with a lifetime token.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldCopy.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {
// One pointer shared by all worlds. Being a function-local static, it is set up on first use, even
// by a World built during static initialisation.
World*& CurrentWorld() {
  static World* world = nullptr;
  return world;
}
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

// The order of the two scenes matters: activeScene() reads the front, and LoadSceneNow replaces
// only the front, so the roots in the back scene outlive a load.
World::World() {
  scenes_.push_back(std::make_unique<Scene>("Untitled"));
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
  previousCurrent_ = CurrentWorld();
  CurrentWorld() = this;
}

// Scenes go first, while hooks and services still exist for OnDisable and OnDestroy to use.
// Services are then released in reverse: one that requests another in its constructor is recorded
// after it, so it goes before the one it depends on.
World::~World() {
  for (auto& scene : scenes_) UnloadScene(scene.get());
  FlushDestroyed();
  hooks_.clear();
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
  if (CurrentWorld() == this) CurrentWorld() = previousCurrent_;
}

World* World::current() { return CurrentWorld(); }

// worldIndex_ is the object's slot in objects_, which lets DeleteObject remove it without a
// search. A new object is in no root list yet, so it is linked to its parent directly or added as
// a root of the active scene.
GameObject* World::CreateGameObject(const std::string& name, Transform* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, name)));
  GameObject* object = objects_.back().get();
  object->worldIndex_ = objects_.size() - 1;
  if (parent) {
    object->transform_->parent_ = parent;
    GameObject::HierarchyChanged();
    parent->children_.push_back(object->transform_);
  } else {
    AddRoot(object, &activeScene());
  }
  return object;
}

std::vector<Scene*> World::loadedScenes() {
  std::vector<Scene*> out{scenes_.front().get()};
  if (!scenes_.back()->roots_.empty()) out.push_back(scenes_.back().get());
  return out;
}

void World::AddRoot(GameObject* object, Scene* scene) {
  if (!scene) scene = &activeScene();
  object->scene_ = scene;
  scene->roots_.push_back(object);
}

// Only the list entry goes; scene_ keeps its old value until AddRoot sets it again.
void World::RemoveRoot(GameObject* object) {
  if (object->scene_) std::erase(object->scene_->roots_, object);
}

int World::RootIndex(const GameObject* object) const {
  const auto& roots = object->scene_->roots_;
  return static_cast<int>(std::find(roots.begin(), roots.end(), object) - roots.begin());
}

// The index counts places after the object has been taken out. With roots A, B, C, moving A to 5
// clamps to 2 and gives B, C, A.
void World::SetRootIndex(GameObject* object, int index) {
  auto& roots = object->scene_->roots_;
  std::erase(roots, object);
  index = std::clamp(index, 0, static_cast<int>(roots.size()));
  roots.insert(roots.begin() + index, object);
}

// Moves the topmost ancestor, and so the whole tree, because scenes list only roots.
void World::DontDestroyOnLoad(GameObject* object) {
  Transform* root = object->transform()->root();
  GameObject* rootObject = root->gameObject();
  RemoveRoot(rootObject);
  AddRoot(rootObject, scenes_.back().get());
}

// Flags and list entries are set before Awake runs: a nested activation then sees awoken_ and does
// not wake c twice, and ForgetLive can find the entries if Awake destroys c. Nothing here touches
// c after the call.
void World::RunAwake(Component* c) {
  c->awoken_ = true;
  c->liveIndex_ = live_.size();
  live_.push_back(c);
  if (c->framePasses_ != 0) {
    c->passIndex_ = passing_.size();
    passing_.push_back(c);
  }
  c->startIndex_ = unstarted_.size();
  unstarted_.push_back(c);
  c->Awake();
}

// enabledCalled_ makes OnEnable and OnDisable alternate strictly. It changes before the callback,
// so a nested request does not repeat it. A component being destroyed is not enabled any more, but
// RunDisable still gives it its OnDisable.
void World::RunEnable(Component* c) {
  if (c->enabledCalled_ || c->isDestroying()) return;
  c->enabledCalled_ = true;
  c->OnEnable();
}

void World::RunDisable(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  c->OnDisable();
}

// While creation is suspended the component is only queued. On an inactive object nothing happens
// yet; OnActiveChanged wakes the component when the object becomes active.
void World::OnComponentAdded(Component* c) {
  if (suspendDepth_ > 0) {
    pendingCreation_.push_back(c);
    return;
  }
  if (!c->gameObject()->activeInHierarchy()) return;
  RunAwake(c);
  // Tested again because Awake may have disabled the component or deactivated its object.
  if (c->enabled_ && c->gameObject()->activeInHierarchy()) RunEnable(c);
}

void World::SuspendCreation() { ++suspendDepth_; }

// Suspensions nest, and only the outermost resume wakes the batch. Sorting is stable, so
// components of equal executionOrder wake in the order they were added. Each one gets Awake and
// OnEnable before the next gets Awake.
void World::ResumeCreation() {
  if (--suspendDepth_ > 0) return;
  std::vector<Component*> batch;
  batch.swap(pendingCreation_);
  std::stable_sort(batch.begin(), batch.end(), [](Component* a, Component* b) {
    return a->executionOrder() < b->executionOrder();
  });
  std::vector<std::pair<Component*, std::weak_ptr<const void>>> alive;
  alive.reserve(batch.size());
  for (Component* c : batch) alive.emplace_back(c, c->lifetime());
  for (auto& [c, token] : alive) {
    // An earlier callback may have deleted this component, or woken it by activating its object.
    if (token.expired() || c->awoken_ || c->isDestroying()) continue;
    // Left out of the batch for good; OnActiveChanged wakes it on activation.
    if (!c->gameObject()->activeInHierarchy()) continue;
    RunAwake(c);
    if (!token.expired() && c->enabled_ && c->gameObject()->activeInHierarchy()) RunEnable(c);
  }
}

// Parents come before their children, and siblings keep their order. Callbacks run over such a
// list therefore reach parents first.
void World::CollectTree(GameObject* object, std::vector<GameObject*>& out) {
  out.push_back(object);
  for (Transform* child : object->transform()->children()) CollectTree(child->gameObject(), out);
}

// wasActive is the state in the hierarchy before the change. Switching an object on below an
// inactive parent leaves both values false, so nothing runs. The components are collected
// beforehand because callbacks may change the tree.
void World::OnActiveChanged(GameObject* object, bool wasActive) {
  bool nowActive = object->activeInHierarchy();
  if (nowActive == wasActive) return;
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  std::vector<std::pair<Component*, std::weak_ptr<const void>>> components;
  for (GameObject* o : tree)
    for (const auto& c : o->components())
      if (c.get() != o->transform()) components.emplace_back(c.get(), c->lifetime());
  for (auto& [c, token] : components) {
    if (token.expired() || c->isDestroying()) continue;
    if (nowActive) {
      // Components held back by SuspendCreation are left to ResumeCreation, which wakes them once
      // the tree is complete.
      if (suspendDepth_ > 0 && !c->awoken_) continue;
      if (!c->gameObject()->activeInHierarchy()) continue;
      if (!c->awoken_) RunAwake(c);
      if (!token.expired() && c->enabled_ && c->gameObject()->activeInHierarchy()) RunEnable(c);
    } else {
      RunDisable(c);
    }
  }
}

// The flag is stored even when no callback can run yet; it is read later, when the object becomes
// active or the component wakes.
void World::SetComponentEnabled(Component* c, bool enabled) {
  c->enabled_ = enabled;
  if (!c->awoken_ || !c->gameObject()->activeInHierarchy()) return;
  if (enabled)
    RunEnable(c);
  else
    RunDisable(c);
}

// Marks now, deletes later. The whole tree is flagged at once so lookups skip it, but only the top
// object is queued, since deleting it takes the children along. The destroying_ test makes a
// second call do nothing.
void World::Destroy(Object* object) {
  if (!object || object->destroying_) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    std::vector<GameObject*> tree;
    CollectTree(go, tree);
    for (GameObject* o : tree) {
      o->destroying_ = true;
      for (const auto& c : o->components()) c->destroying_ = true;
      o->ComponentsChanged();
    }
  } else if (dynamic_cast<Transform*>(object)) {
    // Other methods use an object's transform without a check, so it may go only together with its
    // object.
    Log::Error("Destroying the transform component is not allowed.");
    return;
  } else {
    object->destroying_ = true;
    if (auto* c = dynamic_cast<Component*>(object)) c->gameObject()->ComponentsChanged();
  }
  destroyQueue_.emplace_back(object, object->lifetime());
}

void World::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DeleteObject(go);
  } else if (auto* c = dynamic_cast<Component*>(object); c && c != c->transform()) {
    DeleteComponent(c);
  }
}

void World::DeleteComponent(Component* c) {
  std::weak_ptr<const void> token = c->lifetime();
  RunDisable(c);
  if (c->awoken_ && !token.expired()) c->OnDestroy();
  // OnDestroy may itself have deleted the component, which leaves nothing to unlink.
  if (token.expired()) return;
  if (c->awoken_) ForgetLive(c);
  // A component that was never woken may still be waiting in this queue.
  std::erase(pendingCreation_, c);
  GameObject* owner = c->gameObject();
  // This frees c, so the owner was fetched before it and c is not used after it.
  std::erase_if(owner->components_,
                [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  owner->ComponentsChanged();
}

// Every object and component of the tree is flagged before the first callback, so none can be
// enabled again. All OnDisable calls come before the first OnDestroy, and OnDestroy goes only to
// components that were woken.
void World::DeleteObject(GameObject* object) {
  std::weak_ptr<const void> token = object->lifetime();
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  std::vector<std::pair<Component*, std::weak_ptr<const void>>> components;
  for (GameObject* o : tree) {
    o->destroying_ = true;
    for (const auto& c : o->components()) {
      c->destroying_ = true;
      components.emplace_back(c.get(), c->lifetime());
    }
    o->ComponentsChanged();
  }
  for (auto& [c, t] : components)
    if (!t.expired()) RunDisable(c);
  for (auto& [c, t] : components)
    if (!t.expired() && c->awoken_) c->OnDestroy();
  if (token.expired()) return;
  // OnDestroy may have reparented or destroyed parts of the tree; collect it again.
  tree.clear();
  CollectTree(object, tree);
  // Only the top needs detaching; the links below it disappear with the tree.
  object->transform()->DetachFromParent();
  std::unordered_set<const Component*> gone;
  for (GameObject* o : tree)
    for (const auto& c : o->components()) {
      gone.insert(c.get());
      if (c->awoken_) ForgetLive(c.get());
    }
  std::erase_if(pendingCreation_, [&](Component* c) { return gone.count(c) > 0; });
  // The last object fills the freed slot and takes over its index. Deleting slot 1 of five moves
  // the object from slot 4 to slot 1 and leaves four, so objects_ does not stay in creation order.
  for (GameObject* o : tree) {
    size_t index = o->worldIndex_;
    std::swap(objects_[index], objects_.back());
    objects_[index]->worldIndex_ = index;
    objects_.pop_back();
  }
}

// Repeats until the queue stays empty, because callbacks may queue more. It must not run inside a
// loop over live_ or passing_: closing the gaps would shift entries past the loop's index.
void World::FlushDestroyed() {
  while (!destroyQueue_.empty()) {
    std::vector<std::pair<Object*, std::weak_ptr<const void>>> queue;
    queue.swap(destroyQueue_);
    for (auto& [o, token] : queue)
      if (!token.expired()) DestroyImmediate(o);
  }
  if (!forgotten_) return;
  forgotten_ = false;
  if (std::find(live_.begin(), live_.end(), nullptr) != live_.end()) {
    std::erase(live_, nullptr);
    for (size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = i;
  }
  // There may be no gap here, since a component without frame passes raises forgotten_ too.
  if (std::find(passing_.begin(), passing_.end(), nullptr) != passing_.end()) {
    std::erase(passing_, nullptr);
    for (size_t i = 0; i < passing_.size(); ++i) passing_[i]->passIndex_ = i;
  }
}

// Each index is trusted only if the slot still holds c. passIndex_ is not assigned for a component
// without frame passes, and startIndex_ is out of date once the component has started. Gaps in
// unstarted_ are dropped by StartNewComponents.
void World::ForgetLive(Component* c) {
  forgotten_ = true;
  if (c->liveIndex_ < live_.size() && live_[c->liveIndex_] == c) live_[c->liveIndex_] = nullptr;
  if (c->passIndex_ < passing_.size() && passing_[c->passIndex_] == c)
    passing_[c->passIndex_] = nullptr;
  if (c->startIndex_ < unstarted_.size() && unstarted_[c->startIndex_] == c)
    unstarted_[c->startIndex_] = nullptr;
}

void World::StartNewComponents() {
  // Components woken by a Start join the list and start in this frame too, as they come.
  for (size_t i = 0; i < unstarted_.size(); ++i) {
    Component* c = unstarted_[i];
    if (c && !c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
  // Closes the list in place, keeping inactive components for a later frame. From started A,
  // inactive B, an empty entry and inactive D, B moves to 0 and D to 1. startIndex_ follows, so
  // ForgetLive still finds them.
  size_t kept = 0;
  for (Component* c : unstarted_)
    if (c && !c->started_) {
      c->startIndex_ = kept;
      unstarted_[kept++] = c;
    }
  unstarted_.resize(kept);
}

// Works in three steps: copy the tree while noting each original and its copy, copy the fields,
// then wake the components. Fields wait until the whole tree exists, so a reference to an object
// further down can be mapped to its copy.
GameObject* World::Instantiate(GameObject* original, Transform* parent) {
  if (!original) return nullptr;
  SuspendCreation();
  std::unordered_map<const Object*, Object*> remap;
  std::vector<std::pair<Component*, Component*>> pairs;
  std::function<GameObject*(GameObject*, Transform*)> copy = [&](GameObject* src, Transform* p) {
    GameObject* dst = CreateGameObject(src->name, p);
    remap[src] = dst;
    remap[src->transform()] = dst->transform();
    dst->tag = src->tag;
    dst->layer_ = src->layer_;
    // Written directly, without OnActiveChanged: the copy's components are still queued, and
    // ResumeCreation checks the activity itself.
    dst->activeSelf_ = src->activeSelf_;
    GameObject::HierarchyChanged();
    dst->transform()->localPosition_ = src->transform()->localPosition_;
    dst->transform()->localRotation_ = src->transform()->localRotation_;
    dst->transform()->localScale_ = src->transform()->localScale_;
    // The three local values were written past their setters, so one call marks the pose as
    // changed.
    dst->transform()->MarkChanged();
    for (const auto& c : src->components()) {
      // CreateGameObject has already made the copy's Transform.
      if (c.get() == src->transform() || c->isDestroying()) continue;
      Component* made = dst->AddComponent(c->typeName());
      if (!made) {
        Log::Error("Instantiate: component type '" + c->typeName() + "' of " + src->path() +
                   " is not registered; skipped.");
        continue;
      }
      made->enabled_ = c->enabled_;
      remap[c.get()] = made;
      pairs.emplace_back(c.get(), made);
    }
    for (Transform* child : src->transform()->children())
      if (!child->gameObject()->isDestroying()) copy(child->gameObject(), dst->transform());
    return dst;
  };
  GameObject* result = copy(original, parent);
  for (auto& [src, dst] : pairs) CopyFields(*src, *dst, remap);
  ResumeCreation();
  return result;
}

// The sort is stable, so hooks of equal order run in the order they were registered.
void World::AddHook(Phase phase, int order, std::function<void()> hook) {
  auto& list = hooks_[phase];
  list.push_back({order, std::move(hook)});
  std::stable_sort(list.begin(), list.end(),
                   [](const Hook& a, const Hook& b) { return a.order < b.order; });
}

void World::RunHooks(Phase phase) {
  auto it = hooks_.find(phase);
  if (it == hooks_.end()) return;
  for (size_t i = 0; i < it->second.size(); ++i) it->second[i].fn();
}

void World::RunPass(FramePass pass) {
  // Components woken during the pass wait for the next one.
  const size_t count = passing_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = passing_[i];
    // Tested at each turn, since an earlier callback may have disabled or destroyed the component.
    // Fixed steps precede StartNewComponents in Frame, so a new component gets its first
    // FixedUpdate in a later frame than its Start.
    if (!c || !(c->framePasses_ & pass) || !c->started_ || !c->isActiveAndEnabled()) continue;
    if (pass == kFixedUpdatePass)
      c->FixedUpdate();
    else if (pass == kUpdatePass)
      c->Update();
    else
      c->LateUpdate();
  }
}

void World::Frame(float unscaledDelta) {
  Time::unscaledDeltaTime = unscaledDelta;
  Time::unscaledTime += unscaledDelta;
  Time::unscaledClock += unscaledDelta;
  Time::realtimeSinceStartup += unscaledDelta;
  // The limit applies before the scale, so a timeScale of 2 can give up to twice
  // kMaximumDeltaTime.
  Time::deltaTime = std::min(unscaledDelta, Time::kMaximumDeltaTime) * Time::timeScale;
  Time::time += Time::deltaTime;
  ++Time::frameCount;
  CurrentWorld() = this;

  RunHooks(Phase::Input);

  fixedAccumulator_ += Time::deltaTime;
  int steps = 0;
  // Time left over carries to the next frame: with steps of 0.02 and frames of 0.03, the first
  // frame runs one step and keeps 0.01, the second runs two. The small tolerance stops rounding
  // from delaying a step that is due. Requiring a positive timeScale also protects the division
  // below.
  while (Time::timeScale > 0 && Time::fixedDeltaTime > 0 &&
         fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    Time::fixedTime += Time::fixedDeltaTime;
    Time::fixedUnscaledTime += Time::fixedDeltaTime / Time::timeScale;
    Time::inFixedTimeStep = true;
    RunPass(kFixedUpdatePass);
    RunHooks(Phase::FixedStep);
    Time::inFixedTimeStep = false;
    ++steps;
  }
  // At the limit the remaining time is dropped, so that slow frames do not pile up ever more
  // steps. A deltaTime of 0.3 with steps of 0.02 asks for 15 steps; 8 run.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

  StartNewComponents();
  RunPass(kUpdatePass);
  RunHooks(Phase::AfterUpdate);
  RunPass(kLateUpdatePass);
  RunHooks(Phase::AfterLateUpdate);
  FlushDestroyed();
  if (!pendingScene_.empty()) {
    std::string name;
    // Emptied before loading, so a LoadScene call made during the load stays queued for the next
    // frame.
    name.swap(pendingScene_);
    LoadSceneNow(name);
  }
  RunHooks(Phase::Render);
}

// Loops over a copy, since callbacks run by DeleteObject may change the scene's own list.
void World::UnloadScene(Scene* scene) {
  std::vector<GameObject*> roots = scene->roots_;
  for (GameObject* root : roots) {
    std::weak_ptr<const void> token = root->lifetime();
    if (!token.expired()) DeleteObject(root);
  }
}

// A later call in the same frame replaces the earlier name.
void World::LoadScene(const std::string& name) { pendingScene_ = name; }

// The builder runs under suspension, so all its objects exist before the first Awake. sceneLoaded
// fires after Awake and OnEnable but before Start. If the builder fails, the old scene is already
// gone, what it built is still woken, and only the event is left out.
bool World::LoadSceneNow(const std::string& name) {
  UnloadScene(scenes_.front().get());
  FlushDestroyed();
  scenes_.front() = std::make_unique<Scene>(name);
  bool ok = true;
  if (sceneBuilder_) {
    SuspendCreation();
    ok = sceneBuilder_(*this, name);
    ResumeCreation();
  }
  if (ok) sceneLoaded(name);
  return ok;
}

// The size is read at each turn, so components woken by a callback get the message too.
void World::SendApplicationFocus(bool focus) {
  for (size_t i = 0; i < live_.size(); ++i)
    if (live_[i] && live_[i]->isActiveAndEnabled()) live_[i]->OnApplicationFocus(focus);
}

// Unlike the focus message, this one reaches disabled and inactive components as well.
void World::SendApplicationQuit() {
  for (size_t i = 0; i < live_.size(); ++i)
    if (live_[i]) live_[i]->OnApplicationQuit();
}

// An Object that is neither a GameObject nor a Component has no world to ask and is left alone.
void Destroy(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object))
    go->world().Destroy(object);
  else if (auto* c = dynamic_cast<Component*>(object))
    c->world().Destroy(object);
}

void DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object))
    go->world().DestroyImmediate(object);
  else if (auto* c = dynamic_cast<Component*>(object))
    c->world().DestroyImmediate(object);
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
  return original ? original->world().Instantiate(original, parent) : nullptr;
}

}  // namespace engine
