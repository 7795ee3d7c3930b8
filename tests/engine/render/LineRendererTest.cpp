#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialLibrary.h"

namespace engine {
namespace {

TEST(LineRendererTest, SetPositionsCopiesOnlyAsManyPointsAsTheLineHas) {
  World world;
  auto* line = world.CreateGameObject("Rope")->AddComponent<LineRenderer>();
  line->setPositionCount(2);
  line->SetPositions({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), Vector3(2, 0, 0));
  line->setPositionCount(4);
  line->SetPositions({{5, 0, 0}});
  EXPECT_EQ(line->GetPosition(0), Vector3(5, 0, 0));
  EXPECT_EQ(line->GetPosition(1), Vector3(2, 0, 0));
  EXPECT_EQ(line->GetPosition(3), Vector3(0, 0, 0));
  EXPECT_EQ(line->GetPosition(9), Vector3(0, 0, 0));
}

TEST(LineRendererTest, DrawsAStripOfItsWidthFacingTheCamera) {
  World world;
  testing::HeadlessDisplay display(world, 100, 100);
  GameObject* cam = world.CreateGameObject("Camera");
  cam->transform()->setPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 5;  // 10 pixels per unit
  auto* line = world.CreateGameObject("Rope")->AddComponent<LineRenderer>();
  line->positions = {{-3, 2, 0}, {0, 0, 0}, {3, 2, 0}};
  line->startWidth = line->endWidth = 1.f;
  line->materials = {MaterialLibrary::Load("builtin:line")};
  line->startColor = line->endColor = Color(1, 0, 0, 1);
  world.Frame(1.f / 60);
  EXPECT_EQ(display.Pixel(50, 50).r, 255);  // the bend
  EXPECT_EQ(display.Pixel(50, 46).r, 255);  // within half a width above it
  EXPECT_EQ(display.Pixel(50, 40).r, 0);    // well above the strip
  EXPECT_EQ(display.Pixel(20, 30).r, 255);  // near the first point
  EXPECT_EQ(display.Pixel(5, 80).r, 0);
  Bounds b = line->bounds();
  EXPECT_NEAR(b.min().x, -3.5f, 1e-4f);
  EXPECT_NEAR(b.max().y, 2.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
