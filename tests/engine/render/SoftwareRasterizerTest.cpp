/*
 * Draws triangles straight into a 16 by 16 pixel buffer and checks single pixels. The fixture
 * starts from opaque black; a test sets a state on the draw list, adds vertices and triangles,
 * calls Draw and reads the buffer. Pixels are packed with red in the low byte and alpha in the
 * high byte. Large triangles that overhang the target are used where coverage should be limited by
 * something else, such as a row range or a clip rectangle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

class RasterTest : public ::testing::Test {
 protected:
  static constexpr int W = 16, H = 16;
  // The target points into the vector, so the vector must not be resized while the target is in
  // use.
  RasterTest() : pixels(W * H, 0xff000000u) { target = {pixels.data(), W, W, H, false}; }
  int Vertex(float x, float y, SDL_Color c = {255, 255, 255, 255}, float u = 0, float v = 0) {
    return list.AddVertex({{x, y}, c, {u, v}});
  }
  uint32_t At(int x, int y) const { return pixels[y * W + x]; }
  std::vector<uint32_t> pixels;
  RasterTarget target;
  DrawList list;
};

TEST_F(RasterTest, NeighbouringTrianglesCoverEachPixelExactlyOnce) {
  // Additive grey: a pixel drawn twice would come out brighter.
  list.SetState(nullptr, BlendMode::Additive);
  SDL_Color grey{60, 60, 60, 255};
  // The four corners form a quadrilateral cut along a to c. A pixel on that cut drawn by both
  // triangles would read 120 instead of 60.
  int a = Vertex(1.3f, 0.7f, grey), b = Vertex(14.6f, 2.2f, grey), c = Vertex(9.1f, 15.4f, grey),
      d = Vertex(0.4f, 12.8f, grey);
  list.AddTriangle(a, b, c);
  list.AddTriangle(a, c, d);
  SoftwareRasterizer::Draw(list, target);
  int covered = 0;
  for (uint32_t p : pixels) {
    int r = p & 0xff;
    EXPECT_TRUE(r == 0 || r == 60) << r;
    covered += r == 60;
  }
  // The quadrilateral has an area of about 146 pixels, so this guards against passing with little
  // or nothing drawn.
  EXPECT_GT(covered, 100);
}

TEST_F(RasterTest, OpaqueFillRespectsTheTargetBoundsAndRows) {
  list.SetState(nullptr, BlendMode::Opaque);
  // The slanted edge runs along x + y = 40, beyond the target's far corner at 32, so the triangle
  // covers the target completely.
  int a = Vertex(-20, -20, {255, 0, 0, 255}), b = Vertex(60, -20, {255, 0, 0, 255}),
      c = Vertex(-20, 60, {255, 0, 0, 255});
  list.AddTriangle(a, b, c);
  // Draws rows 4 up to but not including 8, so rows 3 and 8 must keep their black.
  SoftwareRasterizer::Draw(list, target, 4, 8);
  EXPECT_EQ(At(0, 3), 0xff000000u);
  EXPECT_EQ(At(0, 4), Texture::Pack(Color(1, 0, 0, 1)));
  EXPECT_EQ(At(15, 7), Texture::Pack(Color(1, 0, 0, 1)));
  EXPECT_EQ(At(0, 8), 0xff000000u);
}

TEST_F(RasterTest, EachRunKeepsToItsOwnClipRectangle) {
  const uint32_t red = Texture::Pack(Color(1, 0, 0, 1)), green = Texture::Pack(Color(0, 1, 0, 1));
  auto cover = [&](SDL_Color c) {
    list.AddTriangle(Vertex(-20, -20, c), Vertex(60, -20, c), Vertex(-20, 60, c));
  };
  // A clip is x, y, width and height: this one keeps columns 2 to 5 and rows 3 to 7.
  list.SetClip({2, 3, 4, 5});
  list.SetState(nullptr, BlendMode::Opaque);
  cover({255, 0, 0, 255});
  // This run gets no triangles, so the list holds an empty run between two that draw.
  list.SetClip(DrawList::kNoClip);
  list.SetState(nullptr, BlendMode::Opaque);
  list.SetClip({10, 10, 2, 2});
  list.SetState(nullptr, BlendMode::Opaque);
  cover({0, 255, 0, 255});
  SoftwareRasterizer::Draw(list, target);
  EXPECT_EQ(At(2, 3), red);
  EXPECT_EQ(At(5, 7), red);
  EXPECT_EQ(At(1, 3), 0xff000000u);
  EXPECT_EQ(At(6, 7), 0xff000000u);
  EXPECT_EQ(At(2, 8), 0xff000000u);
  EXPECT_EQ(At(11, 11), green);
  EXPECT_EQ(At(12, 11), 0xff000000u);
  EXPECT_EQ(At(9, 10), 0xff000000u);
}

TEST_F(RasterTest, TexturesRepeatBeyondTheUnitSquare) {
  Texture checker(2, 2, Color::black());
  checker.SetPixel(0, 0, Color::white());
  checker.SetPixel(1, 1, Color::white());
  checker.filter = Texture::Filter::Point;
  checker.Apply();
  list.SetState(&checker, BlendMode::Opaque);
  // Four repeats across the 16 pixels: 2-pixel checks.
  int a = Vertex(0, 0, {255, 255, 255, 255}, 0, 4), b = Vertex(16, 0, {255, 255, 255, 255}, 4, 4),
      c = Vertex(16, 16, {255, 255, 255, 255}, 4, 0), d = Vertex(0, 16, {255, 255, 255, 255}, 0, 0);
  list.AddTriangle(a, b, c);
  list.AddTriangle(a, c, d);
  SoftwareRasterizer::Draw(list, target);
  EXPECT_EQ(At(0, 0) & 0xff, 255u);
  EXPECT_EQ(At(2, 0) & 0xff, 0u);
  EXPECT_EQ(At(2, 2) & 0xff, 255u);
  EXPECT_EQ(At(15, 15) & 0xff, 255u);
  EXPECT_EQ(At(13, 15) & 0xff, 0u);
}

TEST_F(RasterTest, AlphaBlendsOverOpaqueAndOverClear) {
  list.SetState(nullptr, BlendMode::Alpha);
  SDL_Color half{255, 255, 255, 128};
  int a = Vertex(0, 0, half), b = Vertex(16, 0, half), c = Vertex(0, 16, half);
  list.AddTriangle(a, b, c);
  SoftwareRasterizer::Draw(list, target);
  // White at alpha 128 over black gives about 128; the tolerance of 1 allows for rounding.
  EXPECT_NEAR(static_cast<int>(At(1, 1) & 0xff), 128, 1);

  std::vector<uint32_t> clear(W * H, 0u);
  // This target starts fully transparent and has its last flag set, so the alpha written to it is
  // checked along with the colour.
  RasterTarget overlay{clear.data(), W, W, H, true};
  SoftwareRasterizer::Draw(list, overlay);
  uint32_t p = clear[1 * W + 1];
  EXPECT_EQ(p & 0xff, 255u);  // straight alpha keeps the colour
  EXPECT_NEAR(static_cast<int>(p >> 24), 128, 1);
  // The corner lies outside the triangle and must remain fully clear.
  EXPECT_EQ(clear[15 * W + 15], 0u);
}

}  // namespace
}  // namespace engine
