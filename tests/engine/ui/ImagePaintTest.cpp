#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/app/OffscreenDisplay.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A translucent shape shows every overlap of its own triangles, so it must cover each pixel
// exactly once.
TEST(ImagePaintTest, TranslucentShapesHaveNoSeams) {
  for (const char* sprite : {"pill", "rounded", "circle"}) {
    Time::Reset();
    World world;
    OffscreenDisplay display(world, 540, 1080);
    GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* go = world.CreateGameObject("Shape", canvas->transform());
    go->AddComponent<RectTransform>()->sizeDelta = {400, 400};
    auto* image = go->AddComponent<Image>();
    image->sprite = sprite;
    image->cornerRadius = 200;  // as round as a pill
    image->color = Color(0, 0, 0, 0.5f);
    display.Clear(255, 255, 255);
    world.Frame(1.f / 60);
    // The shape covers 200x200 pixels around (270, 540); sample rows through its middle.
    SDL_Color inside = display.Pixel(270, 500);
    for (int x : {190, 230, 310, 350})
      for (int y : {539, 540, 541}) {
        SDL_Color p = display.Pixel(x, y);
        EXPECT_LE(std::abs(p.r - inside.r), 2) << sprite << " at " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace engine
