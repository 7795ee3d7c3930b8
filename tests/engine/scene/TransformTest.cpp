/*
 * Checks that giving a child Transform its world pose in one call leaves the same bits as setting
 * position and then rotation. Two siblings hang under the same two-level parent chain, and each
 * takes the pose one way. Their local values, world values and one transformed point are then
 * compared byte for byte.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Stricter than ==: 0.0f and -0.0f differ here, while NaNs with equal bits match. T must have no
// padding, since memcmp would compare that too.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The pose written both ways under a moved, turned and scaled parent: bodies write back through
// SetPositionAndRotation, and their Transforms must hold what the separate setters gave.
TEST(TransformTest, PositionAndRotationTogetherMatchTheSeparateSettersBitForBit) {
  World world;
  GameObject* root = world.CreateGameObject("root");
  root->transform()->setLocalPosition({3.5f, -1.25f, 2});
  root->transform()->setLocalRotation(Quaternion::Euler(10, 20, 33));
  root->transform()->setLocalScale({1.5f, 0.75f, 2});
  GameObject* middle = world.CreateGameObject("middle", root->transform());
  middle->transform()->setLocalPosition({-0.4f, 7, 0.1f});
  middle->transform()->setLocalRotation(Quaternion::Euler(0, 0, -71));
  GameObject* together = world.CreateGameObject("together", middle->transform());
  // The shared parent makes the setter path the one difference between the two objects.
  GameObject* apart = world.CreateGameObject("apart", middle->transform());

  const Vector3 position{12.3f, -4.56f, 0.7f};
  const Quaternion rotation = Quaternion::Euler(0, 0, 123.4f);
  together->transform()->SetPositionAndRotation(position, rotation);
  apart->transform()->setPosition(position);
  apart->transform()->setRotation(rotation);

  const Transform* a = together->transform();
  const Transform* b = apart->transform();
  EXPECT_TRUE(SameBits(a->localPosition(), b->localPosition()));
  EXPECT_TRUE(SameBits(a->localRotation(), b->localRotation()));
  Vector3 readPosition;
  Quaternion readRotation;
  a->GetPositionAndRotation(readPosition, readRotation);
  EXPECT_TRUE(SameBits(readPosition, b->position()));
  EXPECT_TRUE(SameBits(readRotation, b->rotation()));
  EXPECT_TRUE(SameBits(a->TransformPoint({1, 2, 3}), b->TransformPoint({1, 2, 3})));
}

}  // namespace
}  // namespace engine
