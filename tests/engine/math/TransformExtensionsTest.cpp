/*
 * Tests the transform helpers for searching, tagging, layering, destroying and measuring against
 * one small tree that is rebuilt for each test. The name x, the Marker component and the Target
 * tag each occur at several places in the tree, so a result shows the search order and not just
 * that something was found. The tests that destroy objects watch them through Ref handles or a
 * recording component, because the fixture's raw pointers do not notice a destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Display.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/math/TransformExtensions.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;

class Marker : public engine::Component {};

// root
//   a          (tag Target)
//     a1       (Marker, tag Target)
//       x
//   b
//     x        (Marker)
//   c          (tag Target)
class TransformExtensionsTest : public ::testing::Test {
 protected:
  GameObject* Make(const std::string& name, GameObject* parent) {
    return world.CreateGameObject(name, parent ? parent->transform() : nullptr);
  }
  void SetUp() override {
    // Siblings are created in the order a, b, c, and the tests of search and destruction order
    // rely on it.
    root = Make("root", nullptr);
    a = Make("a", root);
    a1 = Make("a1", a);
    deepX = Make("x", a1);
    b = Make("b", root);
    bx = Make("x", b);
    c = Make("c", root);
    a->tag = a1->tag = c->tag = "Target";
    a1->AddComponent<Marker>();
    bx->AddComponent<Marker>();
  }
  engine::World world;
  // Plain pointers to objects made by the world; once an object is destroyed its pointer must not
  // be followed.
  GameObject *root, *a, *a1, *deepX, *b, *bx, *c;
};

TEST_F(TransformExtensionsTest, FindDeepChildPrefersDirectChildThenDepthFirst) {
  EXPECT_EQ(TransformExtensions::FindDeepChild(root->transform(), "b"), b->transform());
  // No direct child of root is named x, so the search goes down through a first and meets the x
  // under a1 before the one under b, although the latter is less deep.
  EXPECT_EQ(TransformExtensions::FindDeepChild(root->transform(), "x"), deepX->transform());
  EXPECT_EQ(TransformExtensions::FindDeepChild(b->transform(), "x"), bx->transform());
  EXPECT_EQ(TransformExtensions::FindDeepChild(root->transform(), "missing"), nullptr);
}

TEST_F(TransformExtensionsTest, FindChildWithTypeLooksAtDirectChildrenFirst) {
  // None of a, b and c has a Marker, so the search goes deeper and a's branch wins over b's.
  EXPECT_EQ(TransformExtensions::FindChildWithType<Marker>(root->transform()),
            a1->GetComponent<Marker>());
  EXPECT_EQ(TransformExtensions::FindChildWithType<Marker>(b->transform()),
            bx->GetComponent<Marker>());
  EXPECT_EQ(TransformExtensions::FindChildWithType<Marker>(c->transform()), nullptr);
}

TEST_F(TransformExtensionsTest, FindObjectsWithTagListsEachChildBeforeItsDescendants) {
  // The order is a, then a1 below it, then c. An untagged object such as b adds nothing.
  EXPECT_EQ(TransformExtensions::FindObjectsWithTag(root->transform(), "Target"),
            (std::vector<GameObject*>{a, a1, c}));
  EXPECT_TRUE(TransformExtensions::FindObjectsWithTag(b->transform(), "Target").empty());
}

TEST_F(TransformExtensionsTest, FindClosestTakesTheFirstOnTies) {
  a->transform()->setPosition({-2, 0, 0});
  b->transform()->setPosition({2, 0, 0});
  c->transform()->setPosition({5, 0, 0});
  std::vector<Transform*> all{a->transform(), b->transform(), c->transform()};
  // a and b are both 2 away from the origin, so the earlier entry wins. From x = 4, c is 1 away
  // and b is 2.
  EXPECT_EQ(TransformExtensions::FindClosest(all, {0, 0, 0}), a->transform());
  EXPECT_EQ(TransformExtensions::FindClosest(all, {4, 0, 0}), c->transform());
  EXPECT_EQ(TransformExtensions::FindClosest({}, {0, 0, 0}), nullptr);
}

TEST_F(TransformExtensionsTest, SetLayerRecursivelyReachesEveryDescendant) {
  TransformExtensions::SetLayerRecursively(a, 10);
  EXPECT_EQ(a->layer(), 10);
  EXPECT_EQ(a1->layer(), 10);
  EXPECT_EQ(deepX->layer(), 10);
  EXPECT_EQ(b->layer(), 0);
}

TEST_F(TransformExtensionsTest, DestroyAllChildrenWaitsForTheEndOfTheFrame) {
  // A Ref turns false when its object is gone, so it can still be tested after the frame, unlike a
  // and c themselves.
  engine::Ref<GameObject> first = a, last = c;
  TransformExtensions::DestroyAllChildren(root->transform());
  EXPECT_TRUE(first);
  // Until the frame runs, the children are only marked and still exist.
  EXPECT_TRUE(a->isDestroying());
  world.Frame(0.02f);
  EXPECT_FALSE(first);
  EXPECT_FALSE(last);
  EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(TransformExtensionsTest, DestroyAllChildrenImmediateRemovesLastChildFirst) {
  std::vector<std::string> order;
  struct Recorder : engine::Component {
    std::vector<std::string>* order = nullptr;
    void OnDestroy() override { order->push_back(gameObject()->name); }
  };
  // The pointer must be set before anything is destroyed, since OnDestroy writes through it
  // without a check.
  for (GameObject* child : {a, b, c}) child->AddComponent<Recorder>()->order = &order;
  TransformExtensions::DestroyAllChildrenImmediate(root->transform());
  EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(TransformExtensionsTest, RectHelpersMeasureTheElementOnScreen) {
  world.service<engine::Display>().height = 1000;
  auto* rect = c->AddComponent<engine::RectTransform>();
  rect->sizeDelta = {100, 40};
  rect->pivot = {0.25f, 0.5f};
  c->transform()->setLocalScale({2, 0.5f, 1});
  c->transform()->setPosition({300, 600, 0});
  const engine::Rect screen = TransformExtensions::RectTransformToScreenSpace(*rect);
  // Scaling makes the size 100 * 2 = 200 by 40 * 0.5 = 20. The left edge is 300 - 50 = 250. Screen
  // y counts down from the top, so it is 1000 - 600 - 10 = 390.
  EXPECT_EQ(screen, (engine::Rect{300 - 200 * 0.25f, 1000 - 600 - 20 * 0.5f, 200, 20}));
  const engine::Vector3 center = TransformExtensions::RectWorldCornersCenter(*rect);
  // The pivot sits at a quarter of the width and the center at half, so the center is 50 to the
  // right of the pivot, at 350. Vertically the pivot is already the middle.
  EXPECT_NEAR(center.x, 300 + 200 * 0.25f, 1e-3f);
  EXPECT_NEAR(center.y, 600, 1e-3f);
}

}  // namespace
}  // namespace game
