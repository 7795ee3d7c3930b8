/*
 * Checks that a 3D mesh placed under a canvas is drawn by the interface camera, clipped by the
 * masks above it and hidden by a faded group. The fixture builds the scene once per test; the
 * tests run frames and read pixels back from the offscreen display. One test also inspects the
 * draw list, where the clip rectangles are stored.
 */
#include <gtest/gtest.h>

#include "engine/app/OffscreenDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A 100 x 100 pixel mask in the middle of a 200 x 200 screen, holding a red quad twice its size.
class InterfaceMeshTest : public ::testing::Test {
 protected:
  InterfaceMeshTest() : display(world, 200, 200) {
    Time::Reset();
    display.ClearBeforeEachFrame(0, 0, 0);
    GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    // The reference size equals the screen, so one canvas unit is one pixel and the window covers
    // 50 to 150 on both axes.
    canvas->AddComponent<Canvas>()->referenceResolution = {200, 200};
    group = canvas->AddComponent<CanvasGroup>();
    GameObject* window = world.CreateGameObject("Window", canvas->transform());
    window->AddComponent<RectTransform>()->sizeDelta = {100, 100};
    // The mask paints nothing itself, so a red pixel can only come from the quad.
    window->AddComponent<Mask>()->showMaskGraphic = false;
    GameObject* quad = world.CreateGameObject("Quad", window->transform());
    // The quad would fill the whole screen unclipped, so the mask alone decides where red ends.
    quad->transform()->setLocalScale({200, 200, 1});
    quad->AddComponent<MeshFilter>()->mesh = MeshFactory::Quad({1, 1});
    auto material = std::make_shared<Material>("Unlit");
    material->setColor({1, 0, 0, 1});
    mesh = quad->AddComponent<MeshRenderer>();
    mesh->materials = {material};

    GameObject* eye = world.CreateGameObject("InterfaceCamera");
    interfaceCamera = eye->AddComponent<Camera>();
    interfaceCamera->drawsInterface = true;
    interfaceCamera->drawAfterInterface = true;
  }
  bool Red(int x, int y) { return display.Pixel(x, y).r > 200; }

  // Must stay before display, which is constructed from it and destroyed first.
  World world;
  OffscreenDisplay display;
  CanvasGroup* group = nullptr;
  MeshRenderer* mesh = nullptr;
  Camera* interfaceCamera = nullptr;
};

TEST_F(InterfaceMeshTest, AMeshInACanvasIsDrawnOnlyInsideTheMasksAboveIt) {
  world.Frame(1.f / 60);
  EXPECT_TRUE(mesh->inInterface);
  EXPECT_TRUE(Red(100, 100));
  // Two pixels inside a corner of the mask; the points below lie at least ten pixels outside an
  // edge.
  EXPECT_TRUE(Red(52, 148));
  for (auto [x, y] : {std::pair{40, 100}, {160, 100}, {100, 40}, {100, 160}, {10, 10}})
    EXPECT_FALSE(Red(x, y)) << x << ", " << y;

  // Both backends clip each batch to its rectangle, so the list's batches carry the mask.
  DrawList list;
  world.service<RenderSystem>().BuildDrawList(*interfaceCamera, 200, 200, list);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(list.batches().empty());
  for (const DrawList::Batch& batch : list.batches()) {
    EXPECT_EQ(batch.clip.x, 50);
    EXPECT_EQ(batch.clip.y, 50);
    EXPECT_EQ(batch.clip.w, 100);
    EXPECT_EQ(batch.clip.h, 100);
  }
}

TEST_F(InterfaceMeshTest, WorldCamerasLeaveInterfaceMeshesAloneAndAFadedGroupHidesThem) {
  // With the interface camera off, red could only come from the world camera added next.
  interfaceCamera->setEnabled(false);
  // A world camera that would see the quad in canvas space.
  GameObject* eye = world.CreateGameObject("WorldCamera");
  eye->AddComponent<Camera>()->FitToInterface(200, 200);
  world.Frame(1.f / 60);
  EXPECT_FALSE(Red(100, 100));

  interfaceCamera->setEnabled(true);
  group->alpha = 0;
  world.Frame(1.f / 60);
  EXPECT_FALSE(Red(100, 100));
  // Turning the group back on shows that the black pixel came from its alpha and not from a camera
  // that draws nothing.
  group->alpha = 1;
  world.Frame(1.f / 60);
  EXPECT_TRUE(Red(100, 100));
}

}  // namespace
}  // namespace engine
