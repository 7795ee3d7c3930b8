/*
 * Tests the circle cast and overlap queries against small static dots placed at known points. The
 * expected distances follow from the radii, and the layer cases compare an explicit mask with the
 * default one, which leaves out the Ignore Raycast layer. The last tests cover the shapes
 * themselves: a box without area and colliders under a scaled transform.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics2d/Physics2D.h"

namespace engine::testing {
namespace {

using Physics2DQueryTest = PhysicsFixture;

// The dot has a radius of 0.05 and no rigidbody. A cast circle of radius 0.1 therefore touches it
// when the centers are within 0.15.
GameObject* Dot(World& world, const char* name, Vector2 at, int layer) {
  GameObject* go = world.CreateGameObject(name);
  go->transform()->setPosition(at);
  go->setLayer(layer);
  go->AddComponent<CircleCollider2D>()->setRadius(0.05f);
  return go;
}

TEST_F(Physics2DQueryTest, CircleCastOrdersHitsAlongTheCastAndIncludesTheStart) {
  // Created farthest first, so the expected order cannot come from the order of creation.
  GameObject* far = Dot(world, "Far", {3, 0}, 0);
  GameObject* near = Dot(world, "Near", {1, 0.1f}, 0);
  // Already overlaps the circle at the start, 0.05 being less than 0.15, and so reports distance
  // 0.
  GameObject* start = Dot(world, "Start", {0.05f, 0}, 0);
  Dot(world, "Behind", {-1, 0}, 0);
  Dot(world, "Aside", {2, 1}, 0);
  auto hits = Physics2D::CircleCastAll({0, 0}, 0.1f, {1, 0}, 5);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->gameObject(), start);
  EXPECT_FLOAT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[1].collider->gameObject(), near);
  EXPECT_EQ(hits[2].collider->gameObject(), far);
  // The circle stops when its edge meets the dot: 3 - 0.05 - 0.1 along the cast.
  EXPECT_NEAR(hits[2].distance, 2.85f, 0.02f);
  EXPECT_NEAR(hits[2].centroid.x, 2.85f, 0.02f);
  EXPECT_NEAR(hits[2].normal.x, -1, 0.01f);
  // The point is on the dot's near edge, 3 - 0.05, whereas the centroid is the center of the cast
  // circle at that moment.
  EXPECT_NEAR(hits[2].point.x, 2.95f, 0.02f);
}

TEST_F(Physics2DQueryTest, ATapIsACastOfLengthZero) {
  Dot(world, "Touched", {0.12f, 0}, 10);
  Dot(world, "Out", {0.3f, 0}, 10);
  // With no direction and no length the cast is a plain overlap test: 0.12 is within reach of 0.15
  // and 0.3 is not.
  auto hits = Physics2D::CircleCastAll({0, 0}, 0.1f, {0, 0}, 0, 1 << 10);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider->gameObject()->name, "Touched");
}

TEST_F(Physics2DQueryTest, LayerMasksAndTheIgnoreRaycastLayer) {
  Dot(world, "Link", {1, 0}, 10);
  Dot(world, "Plain", {2, 0}, 0);
  Dot(world, "Hidden", {3, 0}, Physics2D::kIgnoreRaycastLayer);
  auto names = [](const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    out.reserve(hits.size());
    for (const auto& h : hits) out.push_back(h.collider->gameObject()->name);
    return out;
  };
  EXPECT_EQ(names(Physics2D::CircleCastAll({0, 0}, 0.1f, {1, 0}, 5, 1 << 10)),
            std::vector<std::string>({"Link"}));
  // Without a mask the Ignore Raycast layer is skipped; AllLayers below brings it back.
  EXPECT_EQ(names(Physics2D::CircleCastAll({0, 0}, 0.1f, {1, 0}, 5)),
            std::vector<std::string>({"Link", "Plain"}));
  EXPECT_EQ(names(Physics2D::CircleCastAll({0, 0}, 0.1f, {1, 0}, 5, Physics2D::AllLayers)).size(),
            3u);
}

TEST_F(Physics2DQueryTest, OverlapCircleFindsEveryColliderInside) {
  Dot(world, "A", {0, 0}, 0);
  Dot(world, "B", {0.5f, 0}, 9);
  Dot(world, "C", {2, 0}, 0);
  Dot(world, "D", {0.2f, 0}, Physics2D::kIgnoreRaycastLayer);
  // C lies outside the radius. D lies inside but is on the Ignore Raycast layer, so the default
  // mask drops it.
  auto found = Physics2D::OverlapCircleAll({0, 0}, 1);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->gameObject()->name, "A");
  EXPECT_EQ(found[1]->gameObject()->name, "B");
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1, 1 << 9).size(), 1u);
}

TEST_F(Physics2DQueryTest, DegenerateShapesAreRefusedWithAMessage) {
  GameObject* empty = world.CreateGameObject("Empty");
  // A box of zero width gets no fixture. The refusal is logged with the component type and the
  // object's name, which the fixture's log sink captures.
  empty->AddComponent<BoxCollider2D>()->setSize({0, 1});
  EXPECT_TRUE(empty->GetComponent<BoxCollider2D>()->fixtures().empty());
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.back().find("BoxCollider2D on Empty"), std::string::npos);
}

TEST_F(Physics2DQueryTest, ScaledCollidersGrowWithTheirTransform) {
  GameObject* big = world.CreateGameObject("Big");
  big->transform()->setLocalScale({2, 2, 1});
  auto* circle = big->AddComponent<CircleCollider2D>();
  circle->setRadius(0.5f);
  // The radius is 0.5 * 2 = 1, so x = 0.95 is inside; without the scale the circle would end at
  // 0.5.
  auto found = Physics2D::OverlapCircleAll({0.95f, 0}, 0.01f);
  EXPECT_EQ(found, std::vector<Collider2D*>{circle});
  auto* box = big->AddComponent<BoxCollider2D>();
  // The offset is scaled too, which puts the box's center at x = 4. The probe at 4.95 is well
  // clear of the circle.
  box->setOffset({2, 0});
  found = Physics2D::OverlapCircleAll({4.95f, 0}, 0.01f);
  EXPECT_EQ(found, std::vector<Collider2D*>{box});
}

}  // namespace
}  // namespace engine::testing
