/*
 * Checks how a line stores its points, what its strip looks like on screen, and that a strip kept
 * between draws never goes stale. The drawing test renders a whole frame offscreen and reads
 * pixels, while the last test asks RenderSystem for draw lists directly and compares them vertex
 * by vertex. That comparison sets a line changed after its first draw against one built new with
 * the same change.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/OffscreenDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

TEST(LineRendererTest, SetPositionsCopiesOnlyAsManyPointsAsTheLineHas) {
  World world;
  auto* line = world.CreateGameObject("Rope")->AddComponent<LineRenderer>();
  line->setPositionCount(2);
  // The third point is dropped: the count stays at 2, as set before.
  line->SetPositions({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), Vector3(2, 0, 0));
  line->setPositionCount(4);
  // A list shorter than the line overwrites only the points it has; point 1 keeps its value from
  // before the line grew.
  line->SetPositions({{5, 0, 0}});
  EXPECT_EQ(line->GetPosition(0), Vector3(5, 0, 0));
  EXPECT_EQ(line->GetPosition(1), Vector3(2, 0, 0));
  // Growing the line fills the new points with zero.
  EXPECT_EQ(line->GetPosition(3), Vector3(0, 0, 0));
  // An index past the end also answers zero.
  EXPECT_EQ(line->GetPosition(9), Vector3(0, 0, 0));
}

TEST(LineRendererTest, DrawsAStripOfItsWidthFacingTheCamera) {
  World world;
  OffscreenDisplay display(world, 100, 100);
  display.ClearBeforeEachFrame(0, 0, 0);
  GameObject* cam = world.CreateGameObject("Camera");
  cam->transform()->setPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 5;  // 10 pixels per unit
  auto* line = world.CreateGameObject("Rope")->AddComponent<LineRenderer>();
  // World (x, y) lands on pixel (50 + 10x, 50 - 10y), so the bend is at (50, 50) and the first
  // point at (20, 30).
  line->positions = {{-3, 2, 0}, {0, 0, 0}, {3, 2, 0}};
  // One unit is 10 pixels, so the strip reaches 5 pixels to each side of its centre line.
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
  // The bounds take in half the width around the points: -3 - 0.5 here and 2 + 0.5 below.
  EXPECT_NEAR(b.min().x, -3.5f, 1e-4f);
  EXPECT_NEAR(b.max().y, 2.5f, 1e-4f);
}

// Floats are compared exactly, as equal input should give equal vertices. Passing both ends to
// std::equal makes lists of different lengths unequal instead of reading past the shorter one.
bool SameVertices(const std::vector<SDL_Vertex>& x, const std::vector<SDL_Vertex>& y) {
  return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                    [](const SDL_Vertex& p, const SDL_Vertex& q) {
                      return p.position.x == q.position.x && p.position.y == q.position.y &&
                             p.tex_coord.x == q.tex_coord.x && p.tex_coord.y == q.tex_coord.y &&
                             p.color.r == q.color.r && p.color.g == q.color.g &&
                             p.color.b == q.color.b && p.color.a == q.color.a;
                    });
}

// A line keeps its strip while nothing it is built from changes; after any change it must draw
// exactly what a line built afresh with the same fields draws.
TEST(LineRendererTest, AKeptStripFollowsEveryChange) {
  struct Case {
    const char* name;
    // Run once on the kept line and again on the rebuilt one, both times with the same camera. A
    // camera change must therefore set fixed values; a relative move would add up and the two
    // lists would differ.
    void (*change)(LineRenderer& line, Transform& camera);
  };
  const Case cases[] = {
      {"a point moves",
       [](LineRenderer& l, Transform&) {
         l.SetPosition(1, {0.5f, -1, 0});
       }},
      {"a point is added",
       [](LineRenderer& l, Transform&) {
         l.positions.push_back({3, -2, 0});
       }},
      {"the width", [](LineRenderer& l, Transform&) { l.endWidth = 0.9f; }},
      {"the width multiplier", [](LineRenderer& l, Transform&) { l.widthMultiplier = 2; }},
      {"the colour", [](LineRenderer& l, Transform&) { l.startColor = Color(0, 1, 0, 1); }},
      {"the caps", [](LineRenderer& l, Transform&) { l.numCapVertices = 4; }},
      {"the tiling",
       [](LineRenderer& l, Transform&) {
         l.textureMode = "Tile";
         l.tileLength = 0.5f;
       }},
      {"the camera moves",
       [](LineRenderer&, Transform& c) {
         c.setPosition({2, 1, -8});
       }},
      {"the camera turns",
       [](LineRenderer&, Transform& c) {
         c.setEulerAngles({0, 35, 0});
       }},
      {"local space, object moves",
       [](LineRenderer& l, Transform&) {
         // With local points, moving the object moves the line although none of the line's
         // positions change.
         l.useWorldSpace = false;
         l.transform()->setPosition({1, 1, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject* cam = world.CreateGameObject("Camera");
    cam->transform()->setPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    camera->SetTargetSize(100, 100);
    auto make = [&world] {
      auto* line = world.CreateGameObject("Rope")->AddComponent<LineRenderer>();
      line->positions = {{-3, 2, 0}, {0, 0, 0}, {3, 2, 0}};
      line->startWidth = 0.5f;
      line->endWidth = 0.3f;
      line->materials = {MaterialLibrary::Load("builtin:line")};
      return line;
    };
    LineRenderer* kept = make();
    RenderSystem& system = world.service<RenderSystem>();
    DrawList before, after, fresh;
    // This first build gives the line a strip to keep. Without it the line would be built for the
    // first time after the change, and the test would prove nothing about keeping.
    system.BuildDrawList(*camera, 100, 100, before);
    c.change(*kept, *cam->transform());
    system.BuildDrawList(*camera, 100, 100, after);

    // Takes the first line out of the list, so that fresh holds the rebuilt line alone.
    kept->setEnabled(false);
    LineRenderer* rebuilt = make();
    c.change(*rebuilt, *cam->transform());
    system.BuildDrawList(*camera, 100, 100, fresh);

    EXPECT_TRUE(SameVertices(after.vertices(), fresh.vertices()));
    EXPECT_EQ(after.indices(), fresh.indices());
    // A change with no effect on the vertices would let a stale strip pass the comparison above.
    EXPECT_FALSE(SameVertices(before.vertices(), after.vertices()))
        << "the change shows in the list";
  }
}

}  // namespace
}  // namespace engine
