/*
 * Exercises an offscreen frame that stands in as a world's Display service: attaching, being
 * replaced, clearing, reading pixels and saving a PNG. What World::Frame paints goes to the
 * renderer the service holds at that moment, so attaching or detaching between frames decides
 * whether the pixels change. Painting just one corner lets the tests tell drawn areas from cleared
 * ones. Error messages are checked through a guard that captures the log.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Display.h"
#include "engine/app/OffscreenDisplay.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "support/ScratchFolder.h"

namespace engine {
namespace {

// Paints the world's display red after the world and interface are drawn, as a frame would.
void PaintRedEachFrame(World& world) {
  // Looks the renderer up in every frame instead of keeping it, because displays are detached and
  // replaced between frames.
  world.AddHook(World::Phase::Render, RenderOrder::kWorld, [&world] {
    SDL_Renderer* renderer = world.service<Display>().renderer;
    if (!renderer) return;
    SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
    // Covers 2 by 2 pixels, so on an 8 by 8 frame (0, 0) shows the paint while (7, 7) still shows
    // the clear colour.
    const SDL_Rect corner{0, 0, 2, 2};
    SDL_RenderFillRect(renderer, &corner);
  });
}

// Collects log messages for as long as it lives, then puts the former sink back. The sink holds
// `this`, so the object must not move, and nested captures must end in reverse order.
class LogCapture {
 public:
  LogCapture()
      : previous_(Log::SetSink([this](LogLevel, const std::string& m) { lines.push_back(m); })) {}
  ~LogCapture() { Log::SetSink(previous_); }
  // Declared before previous_, whose initializer installs the sink, so the vector already exists
  // when the first message arrives.
  std::vector<std::string> lines;

 private:
  Log::Sink previous_;
};

TEST(OffscreenDisplayTest, IsTheWorldsDisplayUntilDetachedOrDestroyed) {
  World world;
  {
    OffscreenDisplay display(world, 32, 16);
    const Display& installed = world.service<Display>();
    EXPECT_TRUE(display.attached());
    EXPECT_NE(installed.renderer, nullptr);
    EXPECT_EQ(installed.width, 32);
    EXPECT_EQ(installed.height, 16);
    display.Detach();
    EXPECT_FALSE(display.attached());
    EXPECT_EQ(installed.renderer, nullptr);
    display.Attach();
    EXPECT_TRUE(display.attached());
  }
  EXPECT_EQ(world.service<Display>().renderer, nullptr);
}

TEST(OffscreenDisplayTest, LeavesALaterDisplayInPlace) {
  World world;
  auto first = std::make_unique<OffscreenDisplay>(world, 8, 8);
  OffscreenDisplay second(world, 4, 4);
  // Building the second display took the world over. Destroying the first must then leave the
  // newer one installed.
  EXPECT_FALSE(first->attached());
  first.reset();
  EXPECT_TRUE(second.attached());
  EXPECT_EQ(world.service<Display>().width, 4);
}

TEST(OffscreenDisplayTest, DrawsOnlyWhileAttached) {
  World world;
  PaintRedEachFrame(world);
  OffscreenDisplay display(world, 8, 8);
  display.Clear(0, 0, 255);
  display.Detach();
  world.Frame(1.f / 60);
  // Still blue although a frame ran: the paint hook found no renderer and returned.
  EXPECT_EQ(display.Pixel(0, 0).b, 255);
  display.Attach();
  world.Frame(1.f / 60);
  EXPECT_EQ(display.Pixel(0, 0).r, 255);
  EXPECT_EQ(display.Pixel(0, 0).b, 0);
}

TEST(OffscreenDisplayTest, ClearsOnceOrBeforeEachFrame) {
  World world;
  OffscreenDisplay display(world, 8, 8);
  display.Clear(10, 20, 30);
  const SDL_Color cleared = display.Pixel(7, 7);
  EXPECT_EQ(cleared.r, 10);
  EXPECT_EQ(cleared.g, 20);
  EXPECT_EQ(cleared.b, 30);
  EXPECT_EQ(cleared.a, 255);

  // A frame draws over what is there, unless the display clears before it.
  PaintRedEachFrame(world);
  world.Frame(1.f / 60);
  EXPECT_EQ(display.Pixel(0, 0).r, 255);
  display.ClearBeforeEachFrame(0, 0, 0);
  // Red is 10 here, so the 0 read at (7, 7) after the frame can come only from the clear that runs
  // before it.
  display.Clear(10, 20, 30);
  world.Frame(1.f / 60);
  EXPECT_EQ(display.Pixel(7, 7).r, 0);
  EXPECT_EQ(display.Pixel(0, 0).r, 255);
  // A second call changes the colour; it adds no second clear.
  display.ClearBeforeEachFrame(0, 90, 0);
  world.Frame(1.f / 60);
  EXPECT_EQ(display.Pixel(7, 7).g, 90);
}

TEST(OffscreenDisplayTest, AWorldOutlivingItsDisplayRunsFramesSafely) {
  World world;
  {
    OffscreenDisplay display(world, 8, 8);
    display.ClearBeforeEachFrame(0, 0, 0);
  }
  // The display that asked for a clear before each frame is gone by now, so the frame must not
  // reach for it.
  world.Frame(1.f / 60);
  EXPECT_EQ(world.service<Display>().renderer, nullptr);
}

TEST(OffscreenDisplayTest, ReadsPixelsRowByRowAndNothingOutsideTheFrame) {
  World world;
  OffscreenDisplay display(world, 3, 2);
  display.Clear(0, 0, 0);
  SDL_Renderer* renderer = world.service<Display>().renderer;
  SDL_SetRenderDrawColor(renderer, 0, 255, 0, 255);
  SDL_RenderDrawPoint(renderer, 2, 1);
  const std::vector<Uint8> pixels = display.Pixels();
  ASSERT_EQ(pixels.size(), 3u * 2 * 4);
  // Four bytes a pixel, row after row: x 2, y 1 in a frame 3 wide is pixel 5, and its green byte
  // is at 5 * 4 + 1 = 21.
  EXPECT_EQ(pixels[(1 * 3 + 2) * 4 + 1], 255);
  EXPECT_EQ(pixels[1], 0);
  EXPECT_EQ(display.Pixel(2, 1).g, 255);
  // One step past each edge: with width 3 and height 2, x = 3 and y = 2 are the first positions
  // outside.
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
    const SDL_Color outside = display.Pixel(x, y);
    EXPECT_EQ(outside.g + outside.a, 0) << x << "," << y;
  }
}

TEST(OffscreenDisplayTest, SavesAPngOrSaysWhyNot) {
  World world;
  OffscreenDisplay display(world, 4, 4);
  display.Clear(1, 2, 3);
  const std::filesystem::path folder = testing_support::ScratchFolder("snip-offscreen-display");
  const std::string saved = (folder / "frame.png").string();
  EXPECT_TRUE(display.SavePng(saved));
  EXPECT_GT(std::filesystem::file_size(saved), 0u);

  LogCapture log;
  // The folder `missing` is never created, so the file cannot be opened for writing.
  const std::string unwritable = (folder / "missing" / "frame.png").string();
  EXPECT_FALSE(display.SavePng(unwritable));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Could not write the picture " + unwritable), std::string::npos);
  std::filesystem::remove_all(folder);
}

TEST(OffscreenDisplayTest, AFrameThatCannotBeMadeIsReportedAndStaysInert) {
  World world;
  // Must be in place before the display is built, because the message comes from its constructor.
  LogCapture log;
  OffscreenDisplay display(world, -1, 4);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Could not create an offscreen frame of -1x4"), std::string::npos);
  EXPECT_FALSE(display.attached());
  EXPECT_EQ(world.service<Display>().renderer, nullptr);
  display.Clear(255, 255, 255);
  EXPECT_EQ(display.Pixel(0, 0).a, 0);
  EXPECT_TRUE(display.Pixels().empty());
  EXPECT_FALSE(display.SavePng("never.png"));
}

}  // namespace
}  // namespace engine
