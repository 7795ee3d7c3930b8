/*
 * Renders small scenes into a 64 by 64 offscreen display and reads pixels back to see which object
 * ended on top. The fixture places a camera at z = -10 looking along +z, and tests add flat unlit
 * quads in pure colours, so one colour channel identifies the winner. A test changes the scene,
 * runs world.Frame and then samples, since the picture changes only when a frame is drawn. Draw
 * counts show whether an object was culled or merely hidden.
 */
#include <gtest/gtest.h>

#include "engine/app/OffscreenDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class RenderSystemTest : public ::testing::Test {
 protected:
  RenderSystemTest() : display(world, 64, 64) {
    display.ClearBeforeEachFrame(0, 0, 0);
    GameObject* o = world.CreateGameObject("Camera");
    o->transform()->setPosition({0, 0, -10});
    camera = o->AddComponent<Camera>();
    camera->fieldOfView = 40;
  }
  // Adds a 2 by 2 quad with a material of its own, so recolouring one quad leaves the others
  // alone. A negative queue means the shader's default queue stays in force.
  MeshRenderer* Quad(const char* name, Vector3 position, Color color, int queue = -1) {
    GameObject* o = world.CreateGameObject(name);
    o->transform()->setPosition(position);
    o->AddComponent<MeshFilter>()->mesh = MeshFactory::Quad({2, 2});
    auto m = std::make_shared<Material>("Unlit");
    m->setColor(color);
    if (queue >= 0) m->setRenderQueue(queue);
    auto* r = o->AddComponent<MeshRenderer>();
    r->materials = {m};
    return r;
  }
  SDL_Color Centre() { return display.Pixel(32, 32); }
  // Declared before the display because the display is constructed from it; members are built in
  // this order and destroyed in reverse.
  World world;
  OffscreenDisplay display;
  Camera* camera;
};

TEST_F(RenderSystemTest, BackToFrontWithinAQueue) {
  // The near quad is created first, so drawing in creation order would leave blue on top. Red wins
  // because the farther quad is painted first.
  Quad("Near", {0, 0, 0}, {1, 0, 0, 1});
  Quad("Far", {0, 0, 5}, {0, 0, 1, 1});
  world.Frame(1.f / 60);
  EXPECT_EQ(Centre().r, 255);
  EXPECT_EQ(Centre().b, 0);
}

TEST_F(RenderSystemTest, QueueThenSortingOrderBeforeDepth) {
  // The nearer quad is moved to an earlier queue and is therefore painted over by the farther one:
  // queue outranks distance.
  Quad("Near", {0, 0, 0}, {1, 0, 0, 1}, Shader::kQueueBackground);
  Quad("Far", {0, 0, 5}, {0, 0, 1, 1});
  world.Frame(1.f / 60);
  EXPECT_EQ(Centre().b, 255);

  // Green has the same depth and queue as the blue quad, which leaves the sorting order to decide
  // that it is drawn later.
  MeshRenderer* green = Quad("Green", {0, 0, 5}, {0, 1, 0, 1});
  green->sortingOrder = 1;
  world.Frame(1.f / 60);
  EXPECT_EQ(Centre().g, 255);
}

TEST_F(RenderSystemTest, CullingMaskDisabledRenderersAndFrustum) {
  MeshRenderer* red = Quad("Red", {0, 0, 0}, {1, 0, 0, 1});
  red->gameObject()->setLayer(5);
  // Clears the bit of layer 5 and keeps the others; -1 further down sets all bits again.
  camera->cullingMask = ~(1 << 5);
  world.Frame(1.f / 60);
  EXPECT_EQ(Centre().r, 0);
  camera->cullingMask = -1;
  red->setEnabled(false);
  world.Frame(1.f / 60);
  EXPECT_EQ(Centre().r, 0);
  red->setEnabled(true);
  world.Frame(1.f / 60);
  EXPECT_EQ(Centre().r, 255);
  EXPECT_EQ(world.service<RenderSystem>().stats().draws, 1);
  // At distance 10 a 40 degree view reaches about 3.6 units to each side, so x = 50 is far outside
  // and the quad must not count as a draw.
  red->transform()->setPosition({50, 0, 0});
  world.Frame(1.f / 60);
  EXPECT_EQ(world.service<RenderSystem>().stats().draws, 0);
}

TEST_F(RenderSystemTest, BackFacesAreDropped) {
  MeshRenderer* red = Quad("Red", {0, 0, 0}, {1, 0, 0, 1});
  // Half a turn about y shows the camera the quad's back, which is dropped until culling is
  // switched off.
  red->transform()->setEulerAngles({0, 180, 0});
  world.Frame(1.f / 60);
  EXPECT_EQ(Centre().r, 0);
  red->sharedMaterial()->setCull(CullMode::Off);
  world.Frame(1.f / 60);
  EXPECT_EQ(Centre().r, 255);
}

TEST_F(RenderSystemTest, GradientRunsFromColourAtTheBottomToColour2AtTheTop) {
  MeshRenderer* r = Quad("Background", {0, 0, 0}, {1, 0, 0, 1});
  r->transform()->setLocalScale({20, 20, 1});
  r->sharedMaterial()->setShader("Gradient");
  r->sharedMaterial()->SetColor("_Color2", {0, 0, 1, 1});
  world.Frame(1.f / 60);
  // Row 0 is the top of the display, so row 62 lies near the bottom, where the first colour should
  // dominate.
  EXPECT_GT(display.Pixel(32, 62).r, display.Pixel(32, 1).r);
  EXPECT_GT(display.Pixel(32, 1).b, display.Pixel(32, 62).b);
}

TEST_F(RenderSystemTest, AKeptBackdropTakesItsMaterialsChangesAndKeepsNoTrails) {
  MeshRenderer* backdrop = Quad("Backdrop", {0, 0, 5}, {0, 0, 1, 1}, Shader::kQueueBackground);
  backdrop->transform()->setLocalScale({20, 20, 1});
  backdrop->backdrop = true;
  MeshRenderer* ball = Quad("Ball", {0, 0, 0}, {1, 0, 0, 1});
  world.Frame(1.f / 60);
  EXPECT_EQ(Centre().r, 255);
  EXPECT_EQ(display.Pixel(2, 2).b, 255);
  // Once the ball has left, its old place must show the backdrop again; a red pixel here would be
  // a trail of the previous frame.
  ball->transform()->setPosition({50, 0, 0});
  world.Frame(1.f / 60);
  EXPECT_EQ(Centre().r, 0);
  EXPECT_EQ(Centre().b, 255);
  // The backdrop itself has not moved, so this change must be noticed through its material for the
  // kept picture to be renewed.
  backdrop->sharedMaterial()->setColor({0, 1, 0, 1});
  world.Frame(1.f / 60);
  EXPECT_EQ(Centre().g, 255);
  EXPECT_EQ(Centre().b, 0);
}

TEST_F(RenderSystemTest, OverlaysDrawOverTheWorld) {
  Quad("Red", {0, 0, 0}, {1, 0, 0, 1});
  GameObject* o = world.CreateGameObject("Wipe");
  auto* overlay = o->AddComponent<ScreenOverlay>();
  overlay->material = std::make_shared<Material>("ScreenWipe");
  overlay->material->setColor({0, 1, 0, 1});
  overlay->material->SetFloat("_MorphRatio", 0);
  world.Frame(1.f / 60);
  EXPECT_EQ(Centre().r, 255);
  overlay->material->SetFloat("_MorphRatio", 1);
  world.Frame(1.f / 60);
  EXPECT_EQ(Centre().g, 255);
  EXPECT_EQ(Centre().r, 0);
  overlay->material->SetFloat("_MorphRatio", 0.5f);
  world.Frame(1.f / 60);
  // Half way the top left is covered and the bottom right is not.
  EXPECT_EQ(display.Pixel(2, 2).g, 255);
  EXPECT_EQ(display.Pixel(62, 62).g, 0);
}

}  // namespace
}  // namespace engine
