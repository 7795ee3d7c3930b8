/*
 * Drives a World through creation, frames, destruction and scene loads, and checks which component
 * hooks run and in what order. Probe components append their id and the hook's name to one shared
 * list, which a test compares with the exact sequence expected. Further tests cover Refs emptying
 * on destruction, execution order, lookups that skip inactive objects, and world poses of parented
 * Transforms. Hooks can run inside AddComponent and SetActive as well as in Frame, so where a test
 * clears the list matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

std::vector<std::string> calls;

class Probe : public Component {
 public:
  // On an active object Awake has already run by the time AddComponent returns, so an id set
  // afterwards names only the later hooks.
  std::string id = "p";
  void Awake() override { calls.push_back(id + ".Awake"); }
  void OnEnable() override { calls.push_back(id + ".OnEnable"); }
  void Start() override { calls.push_back(id + ".Start"); }
  void Update() override { calls.push_back(id + ".Update"); }
  void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
  void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
  void OnDisable() override { calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

// Overrides nothing but the order, so its hooks come by inheritance from Probe; a lower order
// wakes first.
class EarlyProbe : public Probe {
 public:
  int executionOrder() const override { return -100; }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    // Time is static and outlives a test; without the reset a timeScale of 0 would carry over into
    // the next one.
    Time::Reset();
  }
  World world;
};

TEST_F(LifecycleTest, AddComponentOnActiveObjectAwakesAndEnablesAtOnce) {
  GameObject* go = world.CreateGameObject("a");
  go->AddComponent<Probe>();
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(LifecycleTest, FrameRunsStartBeforeUpdateAndFixedStepsByGameTime) {
  world.CreateGameObject("a")->AddComponent<Probe>();
  calls.clear();
  // The first frame runs Start and no fixed step. The second, with 0.02 of game time behind it,
  // runs one FixedUpdate ahead of Update. With timeScale 0 game time stands still, so Update and
  // LateUpdate run alone.
  world.Frame(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate"}));
  calls.clear();
  world.Frame(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.FixedUpdate", "p.Update", "p.LateUpdate"}));
  calls.clear();
  Time::timeScale = 0;
  world.Frame(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* parent = world.CreateGameObject("parent");
  parent->SetActive(false);
  GameObject* child = world.CreateGameObject("child", parent->transform());
  child->AddComponent<Probe>();
  EXPECT_TRUE(calls.empty());
  // The parent's switch reaches the child, whose Awake had been held back while it was inactive in
  // the tree.
  parent->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  calls.clear();
  parent->SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
  GameObject* go = world.CreateGameObject("a");
  Ref<Probe> ref = go->AddComponent<Probe>();
  Ref<GameObject> goRef = go;
  world.Frame(0.016f);
  calls.clear();
  Destroy(go);
  // Destroy only marks the object: the Ref stays usable until the next Frame ends, and
  // isDestroying tells the two states apart.
  EXPECT_TRUE(ref);
  EXPECT_TRUE(ref->isDestroying());
  world.Frame(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(goRef);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(LifecycleTest, AnObjectQueuedForDestroyMayGoWithItsSceneFirst) {
  {
    World doomed;
    Destroy(doomed.CreateGameObject("a")->AddComponent<Probe>());
    Destroy(doomed.CreateGameObject("b"));
  }
  // The inner world has gone with a component and an object still queued; this Destroy and the
  // load must then work without touching them.
  Destroy(world.CreateGameObject("c"));
  world.LoadSceneNow("Next");
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyImmediateDuringUpdateIsSafe) {
  struct Killer : Component {
    Ref<GameObject> victim;
    // The first frame removes b while the world is running updates. By the second the Ref has
    // emptied, and the same call is made without an object.
    void Update() override { DestroyImmediate(victim.get()); }
  };
  GameObject* a = world.CreateGameObject("a");
  GameObject* b = world.CreateGameObject("b");
  b->AddComponent<Probe>();
  a->AddComponent<Killer>()->victim = b;
  world.Frame(0.016f);
  world.Frame(0.016f);
  EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(LifecycleTest, ExecutionOrderDecidesAwakeOrderWithinABatch) {
  // While creation is suspended the hooks wait, which leaves time to set the ids. On resuming,
  // each component gets Awake and OnEnable as a pair before the next one starts.
  world.SuspendCreation();
  GameObject* go = world.CreateGameObject("a");
  go->AddComponent<Probe>()->id = "late";
  go->AddComponent<EarlyProbe>()->id = "early";
  world.ResumeCreation();
  EXPECT_EQ(calls, (std::vector<std::string>{"early.Awake", "early.OnEnable", "late.Awake",
                                             "late.OnEnable"}));
}

TEST_F(LifecycleTest, TransformWorldSpaceFollowsParents) {
  GameObject* parent = world.CreateGameObject("parent");
  parent->transform()->setLocalPosition({1, 2, 0});
  parent->transform()->setLocalEulerAngles({0, 0, 90});
  parent->transform()->setLocalScale({2, 2, 2});
  GameObject* child = world.CreateGameObject("child", parent->transform());
  child->transform()->setLocalPosition({1, 0, 0});
  Vector3 p = child->transform()->position();
  // Local (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees to (0, 2, 0) and moved by (1, 2, 0),
  // giving (1, 4, 0). Unparenting keeps that pose, so the parent's scale of 2 passes into the
  // local scale.
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 4, 1e-5);
  child->transform()->SetParent(nullptr);
  p = child->transform()->position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 4, 1e-5);
  EXPECT_NEAR(child->transform()->localScale().x, 2, 1e-5);
  EXPECT_EQ(world.activeScene().rootObjects().size(), 2u);
}

TEST_F(LifecycleTest, HooksInheritedFromABaseTypeRunEachFrame) {
  world.CreateGameObject("a")->AddComponent<EarlyProbe>();
  world.Frame(0.02f);
  calls.clear();
  world.Frame(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

// A world pose read before a change above a Transform must not be handed out after it.
TEST_F(LifecycleTest, WorldPoseFollowsEveryChangeToTheTransformOrItsParents) {
  struct Case {
    const char* name;
    void (*change)(Transform* grand, Transform* parent, Transform* child);
  };
  // Passing false to SetParent keeps the local values, so the world pose changes; the default
  // keeps the world pose instead.
  const Case cases[] = {
      {"grandparent moved",
       [](Transform* g, Transform*, Transform*) {
         g->setLocalPosition({3, -1, 0});
       }},
      {"parent turned",
       [](Transform*, Transform* p, Transform*) {
         p->setLocalEulerAngles({0, 0, 30});
       }},
      {"grandparent scaled",
       [](Transform* g, Transform*, Transform*) {
         g->setLocalScale({3, 1, 1});
       }},
      {"grandparent rotated by",
       [](Transform* g, Transform*, Transform*) {
         g->Rotate({0, 0, 45});
       }},
      {"parent placed in world space",
       [](Transform*, Transform* p, Transform*) {
         p->setPosition({-4, 2, 0});
       }},
      {"parent unparented in place",
       [](Transform*, Transform* p, Transform*) { p->SetParent(nullptr, false); }},
      {"child moved to the grandparent",
       [](Transform* g, Transform*, Transform* c) { c->SetParent(g, false); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Transform* grand = world.CreateGameObject("grand")->transform();
    grand->setLocalPosition({1, 2, 0});
    grand->setLocalEulerAngles({0, 0, 90});
    Transform* parent = world.CreateGameObject("parent", grand)->transform();
    parent->setLocalPosition({1, 0, 0});
    parent->setLocalScale({2, 2, 2});
    Transform* child = world.CreateGameObject("child", parent)->transform();
    child->setLocalPosition({0, 1, 0});
    (void)child->position();
    test.change(grand, parent, child);

    // The same chain built afresh from the local values now held.
    Transform* fresh = nullptr;
    std::vector<Transform*> chain;
    // Inserting at the front puts the root first, so each copy has its parent made before it.
    for (Transform* t = child; t; t = t->parent()) chain.insert(chain.begin(), t);
    for (Transform* t : chain) {
      Transform* copy = world.CreateGameObject("copy", fresh)->transform();
      copy->setLocalPosition(t->localPosition());
      copy->setLocalRotation(t->localRotation());
      copy->setLocalScale(t->localScale());
      fresh = copy;
    }
    // Compared exactly, since both chains hold the same local values and should go through the
    // same arithmetic.
    EXPECT_EQ(child->position(), fresh->position());
    EXPECT_EQ(child->rotation().eulerAngles(), fresh->rotation().eulerAngles());
    EXPECT_EQ(child->lossyScale(), fresh->lossyScale());
  }
}

TEST_F(LifecycleTest, LookupsRespectInactiveObjects) {
  GameObject* root = world.CreateGameObject("root");
  GameObject* hidden = world.CreateGameObject("hidden", root->transform());
  hidden->AddComponent<Probe>();
  hidden->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 1u);
  EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
  hidden->SetActive(true);
  EXPECT_NE(world.FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(hidden->GetComponentInParent<Probe>(), hidden->GetComponent<Probe>());
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivorsAndRaisesTheEvent) {
  GameObject* keep = world.CreateGameObject("keep");
  world.DontDestroyOnLoad(keep);
  Ref<GameObject> lost = world.CreateGameObject("lost");
  std::string loaded;
  world.sceneLoaded.Add([&](const std::string& name) { loaded = name; });
  world.SetSceneBuilder([](World& w, const std::string&) {
    w.CreateGameObject("fresh");
    return true;
  });
  world.LoadScene("Next");
  // The builder and the handler are registered first, as the load must be complete by the end of
  // this Frame.
  world.Frame(0.016f);
  EXPECT_EQ(loaded, "Next");
  EXPECT_FALSE(lost);
  EXPECT_EQ(world.activeScene().name, "Next");
  EXPECT_EQ(world.loadedScenes().size(), 2u);
}

}  // namespace
}  // namespace engine
