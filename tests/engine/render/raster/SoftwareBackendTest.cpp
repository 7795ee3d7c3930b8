/*
 * Checks that a backend gathers its passes into one picture and puts that picture on the renderer
 * at Flush, with the same result through a texture and straight into the surface. Each test first
 * paints the renderer blue, so a pixel the backend leaves alone can be told from one it cleared or
 * drew. It then runs passes of full-width bands, calls Flush, and reads single pixels back through
 * At. The argument to BeginPass is the main thing varied: true starts from a fresh black picture,
 * false lays the drawing over what is already there.
 */
#include <gtest/gtest.h>

#include "engine/render/raster/SoftwareBackend.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// A software renderer over a small ABGR surface, with a backend drawing onto it: through a
// texture, or straight into the surface when it is told which surface that is.
class SoftwareBackendTest : public ::testing::TestWithParam<bool> {
 protected:
  static constexpr int W = 8, H = 40;
  SoftwareBackendTest()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ABGR8888)),
        renderer(SDL_CreateSoftwareRenderer(surface)),
        backend(renderer, 2, GetParam() ? surface : nullptr) {}
  ~SoftwareBackendTest() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // The renderer's pixel, alpha forced to 255 (the surface's own alpha is of no interest).
  uint32_t At(int x, int y) {
    // SDL may queue render commands, so a clear might not be in the surface's memory until they
    // are flushed.
    SDL_RenderFlush(renderer);
    // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
    // the cast to pixels.
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x] | 0xff000000u;
  }
  void FillRenderer(uint8_t r, uint8_t g, uint8_t b) {
    SDL_SetRenderDrawColor(renderer, r, g, b, 255);
    SDL_RenderClear(renderer);
  }
  // A quad over rows y0..y1-1, full width.
  static DrawList Band(int y0, int y1, SDL_Color c, BlendMode blend) {
    DrawList list;
    list.SetState(nullptr, blend);
    float top = static_cast<float>(y0), bottom = static_cast<float>(y1);
    int a = list.AddVertex({{0, top}, c, {0, 0}}), b = list.AddVertex({{W, top}, c, {0, 0}}),
        d = list.AddVertex({{W, bottom}, c, {0, 0}}), e = list.AddVertex({{0, bottom}, c, {0, 0}});
    list.AddTriangle(a, b, d);
    list.AddTriangle(a, d, e);
    return list;
  }
  static uint32_t Rgb(float r, float g, float b) { return Texture::Pack(Color(r, g, b, 1)); }

  // Built in this order: the renderer needs the surface and the backend needs the renderer, so the
  // declarations must not be rearranged.
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  SoftwareBackend backend;
};

TEST_P(SoftwareBackendTest, PassesComposeIntoOneFrameShownAtFlush) {
  FillRenderer(0, 0, 255);
  backend.BeginPass(true);
  backend.Clear(Color(0, 1, 0, 1));
  backend.Draw(Band(0, 10, {255, 0, 0, 255}, BlendMode::Opaque));
  backend.EndPass();
  backend.BeginPass(false);
  backend.Draw(Band(5, 20, {255, 255, 255, 128}, BlendMode::Alpha));
  backend.EndPass();
  backend.BeginPass(false);
  backend.Draw(Band(30, 35, {0, 0, 0, 255}, BlendMode::Alpha));
  backend.EndPass();
  if (!GetParam()) {
    EXPECT_EQ(At(0, 0), Rgb(0, 0, 1)) << "nothing reaches the renderer before Flush";
  }
  backend.Flush();
  EXPECT_EQ(At(3, 2), Rgb(1, 0, 0));
  // White at alpha 128 over red keeps red at 255 and lifts green to 255 * 128 / 255 = 128; over
  // the green clear it is the other way round. One step of rounding is allowed.
  uint32_t overRed = At(3, 7), overGreen = At(3, 15);
  EXPECT_EQ(overRed & 0xff, 255u);
  EXPECT_NEAR(static_cast<int>((overRed >> 8) & 0xff), 128, 1);
  EXPECT_NEAR(static_cast<int>(overGreen & 0xff), 128, 1);
  EXPECT_EQ((overGreen >> 8) & 0xff, 255u);
  EXPECT_EQ(At(3, 25), Rgb(0, 1, 0));
  EXPECT_EQ(At(3, 32), Rgb(0, 0, 0));
}

TEST_P(SoftwareBackendTest, AFrameStartingWithAnOverlayKeepsTheRenderersPicture) {
  FillRenderer(0, 0, 255);
  backend.BeginPass(false);
  backend.Draw(Band(0, 10, {255, 0, 0, 255}, BlendMode::Alpha));
  backend.EndPass();
  backend.Flush();
  EXPECT_EQ(At(3, 5), Rgb(1, 0, 0));
  EXPECT_EQ(At(3, 20), Rgb(0, 0, 1));
}

TEST_P(SoftwareBackendTest, AnOpaquePassStartsFromBlackAgain) {
  FillRenderer(0, 0, 255);
  backend.BeginPass(true);
  backend.Clear(Color(0, 1, 0, 1));
  backend.EndPass();
  backend.BeginPass(true);
  backend.Draw(Band(0, 10, {255, 0, 0, 255}, BlendMode::Opaque));
  backend.EndPass();
  backend.Flush();
  EXPECT_EQ(At(3, 5), Rgb(1, 0, 0));
  EXPECT_EQ(At(3, 20), Rgb(0, 0, 0));
}

TEST_P(SoftwareBackendTest, AClearWithNothingDrawnAfterItStillReachesTheFrame) {
  FillRenderer(0, 0, 255);
  backend.BeginPass(true);
  // The band lies under the later Clear, so row 5 must be green like the last row, 39.
  backend.Draw(Band(0, 10, {255, 0, 0, 255}, BlendMode::Opaque));
  backend.Clear(Color(0, 1, 0, 1));
  backend.EndPass();
  backend.Flush();
  EXPECT_EQ(At(3, 5), Rgb(0, 1, 0));
  EXPECT_EQ(At(3, 39), Rgb(0, 1, 0));
}

TEST_P(SoftwareBackendTest, FlushWithoutAFrameOrAfterAnEmptyOverlayLeavesTheRendererAlone) {
  FillRenderer(0, 0, 255);
  backend.Flush();
  backend.BeginPass(false);
  backend.Draw(DrawList());
  backend.EndPass();
  backend.Flush();
  backend.Flush();
  EXPECT_EQ(At(3, 5), Rgb(0, 0, 1));
}

TEST_P(SoftwareBackendTest, EachFrameStartsAfresh) {
  FillRenderer(0, 0, 255);
  backend.BeginPass(true);
  backend.Draw(Band(0, 10, {255, 0, 0, 255}, BlendMode::Opaque));
  // Flush comes with the pass still open; the next BeginPass must still start a new picture, so
  // the red at row 5 is gone.
  backend.Flush();
  backend.BeginPass(true);
  backend.Draw(Band(20, 30, {0, 255, 0, 255}, BlendMode::Opaque));
  backend.Flush();
  EXPECT_EQ(At(3, 5), Rgb(0, 0, 0));
  EXPECT_EQ(At(3, 25), Rgb(0, 1, 0));
}

INSTANTIATE_TEST_SUITE_P(Targets, SoftwareBackendTest, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "IntoSurface" : "ThroughTexture");
});

}  // namespace
}  // namespace engine
