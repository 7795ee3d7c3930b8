/*
 * Draws small lists of triangles into plain pixel arrays and checks the results pixel by pixel:
 * edge coverage, clipping, texture sampling, blending and colour interpolation. The first fixture
 * keeps one pixel array, draw list and rasterizer, which a test fills through Vertex and
 * AddTriangle and then passes to Draw. The later tests build taller targets of their own to show
 * that splitting the work between threads changes no pixel. Pixels are packed with red in the low
 * byte and alpha in the high one, which the masks and shifts rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/raster/SoftwareRasterizer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

class RasterTest : public ::testing::Test {
 protected:
  static constexpr int W = 16, H = 16;
  // The target holds a pointer into the vector, so tests refill the pixels in place; resizing the
  // vector could leave the pointer dangling.
  RasterTest() : pixels(W * H, 0xff000000u) { target = {pixels.data(), W, W, H, false}; }
  int Vertex(float x, float y, SDL_Color c = {255, 255, 255, 255}, float u = 0, float v = 0) {
    return list.AddVertex({{x, y}, c, {u, v}});
  }
  uint32_t At(int x, int y) const { return pixels[y * W + x]; }
  void Draw(RasterTarget& into) { raster.Draw(list, into, workers); }
  std::vector<uint32_t> pixels;
  RasterTarget target;
  DrawList list;
  RasterWorkers workers{0};
  SoftwareRasterizer raster;
};

TEST_F(RasterTest, NeighbouringTrianglesCoverEachPixelExactlyOnce) {
  // Additive grey: a pixel drawn twice would come out brighter.
  list.SetState(nullptr, BlendMode::Additive);
  SDL_Color grey{60, 60, 60, 255};
  // The two triangles share the edge a-c. A pixel claimed by both would read 120. The quad covers
  // about 146 pixels, so the bound of 100 below catches a mostly empty result, which the 0-or-60
  // check would let through.
  int a = Vertex(1.3f, 0.7f, grey), b = Vertex(14.6f, 2.2f, grey), c = Vertex(9.1f, 15.4f, grey),
      d = Vertex(0.4f, 12.8f, grey);
  list.AddTriangle(a, b, c);
  list.AddTriangle(a, c, d);
  Draw(target);
  int covered = 0;
  for (uint32_t p : pixels) {
    int r = p & 0xff;
    EXPECT_TRUE(r == 0 || r == 60) << r;
    covered += r == 60;
  }
  EXPECT_GT(covered, 100);
}

TEST_F(RasterTest, CornersFarOutsideTheTargetStillFillIt) {
  list.SetState(nullptr, BlendMode::Opaque);
  SDL_Color red{255, 0, 0, 255};
  // Products of these coordinates reach about 1e18, far beyond 32 bits, while the triangle still
  // contains the whole 16 by 16 target.
  list.AddTriangle(Vertex(-1e9f, -1e9f, red), Vertex(1e9f, -1e9f, red), Vertex(0, 1e9f, red));
  Draw(target);
  for (int y : {0, 8, 15})
    for (int x : {0, 8, 15}) EXPECT_EQ(At(x, y), Texture::Pack(Color(1, 0, 0, 1))) << x << "," << y;
}

TEST_F(RasterTest, EachRunKeepsToItsOwnClipRectangle) {
  const uint32_t red = Texture::Pack(Color(1, 0, 0, 1)), green = Texture::Pack(Color(0, 1, 0, 1));
  auto cover = [&](SDL_Color c) {
    // The long edge runs along x + y = 40 and the target's far corner is at 32, so the triangle
    // covers the whole target and only the clip limits it.
    list.AddTriangle(Vertex(-20, -20, c), Vertex(60, -20, c), Vertex(-20, 60, c));
  };
  list.SetClip({2, 3, 4, 5});
  list.SetState(nullptr, BlendMode::Opaque);
  cover({255, 0, 0, 255});
  // A run with no triangles between the two clips: its lack of a clip must not spread to the runs
  // on either side.
  list.SetClip(DrawList::kNoClip);
  list.SetState(nullptr, BlendMode::Opaque);
  list.SetClip({10, 10, 2, 2});
  list.SetState(nullptr, BlendMode::Opaque);
  cover({0, 255, 0, 255});
  Draw(target);
  // The clip {2, 3, 4, 5} spans columns 2 to 5 and rows 3 to 7, so (5, 7) is its last pixel and
  // (6, 7) and (2, 8) fall just outside.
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
  Draw(target);
  // Pixel centres are sampled: at x = 2, u is 2.5 / 4 = 0.625, which lands in the second texel. v
  // is 4 at the top and falls going down, so texel row 0 shows first.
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
  Draw(target);
  EXPECT_NEAR(static_cast<int>(At(1, 1) & 0xff), 128, 1);

  std::vector<uint32_t> clear(W * H, 0u);
  // The same list goes into a target that starts fully clear, so the alpha stored is the vertex
  // alpha of 128 instead of a blend with a background.
  RasterTarget overlay{clear.data(), W, W, H, true};
  Draw(overlay);
  uint32_t p = clear[1 * W + 1];
  EXPECT_EQ(p & 0xff, 255u);  // straight alpha keeps the colour
  EXPECT_NEAR(static_cast<int>(p >> 24), 128, 1);
  EXPECT_EQ(clear[15 * W + 15], 0u);
}

// Fully transparent texels leave the target alone; a filtered pixel with any visible texel among
// the four it blends still draws, whatever the blending and the tint.
TEST_F(RasterTest, FilteredPixelsDrawWhereAnyOfTheirTexelsShows) {
  Texture strip(4, 1, Color(1, 1, 1, 0));
  strip.SetPixel(2, 0, Color(1, 0, 0, 1));
  strip.wrap = Texture::Wrap::Clamp;
  strip.Apply();
  const uint32_t grey = 0xff404040u;
  for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive})
    for (SDL_Color tint : {SDL_Color{255, 255, 255, 255}, SDL_Color{255, 200, 255, 230}}) {
      SCOPED_TRACE(testing::Message() << "blend " << static_cast<int>(blend) << ", tint alpha "
                                      << static_cast<int>(tint.a));
      std::fill(pixels.begin(), pixels.end(), grey);
      list.Clear();
      list.SetState(&strip, blend);
      // Half a texel to the right: pixel x filters texels x and x + 1.
      int a = Vertex(0, 0, tint, 0.125f, 1), b = Vertex(4, 0, tint, 1.125f, 1),
          c = Vertex(4, 1, tint, 1.125f, 0), d = Vertex(0, 1, tint, 0.125f, 0);
      list.AddTriangle(a, b, c);
      list.AddTriangle(a, c, d);
      Draw(target);
      // Texel 2 alone is visible. Pixel 0 blends texels 0 and 1 and pixel 3 has only texel 3, by
      // clamping, so both stay grey. Pixels 1 and 2 take half of texel 2: with Alpha and no tint,
      // red goes from 64 to about 160, well past 0x60.
      EXPECT_EQ(At(0, 0), grey);
      EXPECT_GT(At(1, 0) & 0xff, 0x60u);
      EXPECT_GT(At(2, 0) & 0xff, 0x60u);
      EXPECT_EQ(At(3, 0), grey);
    }
}

TEST_F(RasterTest, VerticalGradientRowsTakeTheirInterpolatedColour) {
  list.SetState(nullptr, BlendMode::Opaque);
  SDL_Color top{0, 0, 0, 255}, bottom{255, 128, 64, 255};
  int a = Vertex(0, 0, top), b = Vertex(16, 0, top), c = Vertex(16, 16, bottom),
      d = Vertex(0, 16, bottom);
  list.AddTriangle(a, b, c);
  list.AddTriangle(a, c, d);
  Draw(target);
  for (int y = 0; y < H; ++y) {
    // Colours are taken at pixel centres: row 0 has t = 0.5 / 16, so red is about 8, not 0, and
    // row 15 reaches about 247.
    const float t = (y + 0.5f) / H;
    EXPECT_NEAR(static_cast<int>(At(0, y) & 0xff), 255 * t, 1) << y;
    EXPECT_NEAR(static_cast<int>((At(0, y) >> 8) & 0xff), 128 * t, 1) << y;
    for (int x = 1; x < W; ++x) EXPECT_EQ(At(x, y), At(0, y)) << x << "," << y;
  }
}

// Alpha at full coverage writes colours straight through; it must agree with opaque drawing,
// textured or not, with colours varying along rows and down them.
class RasterCoverageTest : public RasterTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RasterCoverageTest, FullyCoveringAlphaMatchesOpaque) {
  Texture texture(4, 4, Color::white());
  texture.SetPixel(2, 1, Color(0.2f, 0.9f, 0.4f, 1));
  texture.Apply();
  const Texture* used = GetParam() ? &texture : nullptr;
  auto drawWith = [&](BlendMode blend) {
    list.Clear();
    list.SetState(used, blend);
    int a = Vertex(0.3f, 0.2f, {250, 10, 90, 255}, 0, 1),
        b = Vertex(15.7f, 1.1f, {20, 240, 130, 255}, 1, 1),
        c = Vertex(9.4f, 15.8f, {120, 60, 255, 255}, 0.5f, 0);
    list.AddTriangle(a, b, c);
    std::fill(pixels.begin(), pixels.end(), 0xff000000u);
    Draw(target);
    return pixels;
  };
  const std::vector<uint32_t> opaque = drawWith(BlendMode::Opaque);
  EXPECT_EQ(drawWith(BlendMode::Alpha), opaque);
}

INSTANTIATE_TEST_SUITE_P(Textured, RasterCoverageTest, ::testing::Bool());

// A busy scene taller than many bands: blended, textured and clipped triangles of all sizes.
DrawList BusyScene(const Texture& texture, int width, int height) {
  DrawList list;
  auto vertex = [&](float x, float y, int seed) {
    // The colour casts wrap at 256. Alpha is 80 plus a remainder below 176, so it runs from 80 to
    // 255; seed 91 gives 80 + 175 = 255.
    SDL_Color c{static_cast<Uint8>(seed * 37), static_cast<Uint8>(seed * 91),
                static_cast<Uint8>(seed * 53), static_cast<Uint8>(80 + seed * 29 % 176)};
    return list.AddVertex({{x, y}, c, {x / 7.f, y / 5.f}});
  };
  const BlendMode blends[] = {BlendMode::Opaque, BlendMode::Alpha, BlendMode::Additive};
  for (int i = 0; i < 120; ++i) {
    // A clip is in force for the first five triangles out of each seventeen.
    if (i % 17 == 0)
      list.SetClip({i % 5, i % 23, width / 2, height / 3});
    else if (i % 17 == 5)
      list.SetClip(DrawList::kNoClip);
    // Every third triangle is untextured and opaque; the others are textured, alternating alpha
    // and additive.
    list.SetState(i % 3 ? &texture : nullptr, blends[i % 3]);
    float cx = std::fmod(i * 7.3f, static_cast<float>(width));
    float cy = std::fmod(i * 13.7f, static_cast<float>(height));
    float size = 2.f + (i * 11 % 40);
    list.AddTriangle(vertex(cx - size, cy - size * 0.7f, i), vertex(cx + size, cy - 0.3f, i + 1),
                     vertex(cx - 0.4f * size, cy + size, i + 2));
  }
  return list;
}

class RasterThreadsTest : public ::testing::TestWithParam<int> {};

TEST_P(RasterThreadsTest, PixelsDoNotDependOnTheThreadCount) {
  constexpr int width = 53, height = 211;
  Texture texture(4, 4, Color::white());
  texture.SetPixel(1, 2, Color(1, 0, 0, 0.5f));
  texture.SetPixel(3, 0, Color(0, 0, 1, 1));
  texture.Apply();
  const DrawList list = BusyScene(texture, width, height);
  auto draw = [&](int threads) {
    std::vector<uint32_t> pixels(width * height, 0u);
    RasterTarget target{pixels.data(), width, width, height, false};
    RasterWorkers workers(threads);
    SoftwareRasterizer raster;
    raster.Draw(list, target, workers, Texture::Pack(Color(0.2f, 0.3f, 0.4f, 1)));
    raster.Draw(list, target, workers);
    return pixels;
  };
  // Zero workers give the reference picture. Differences are counted rather than expected one by
  // one, since there are 53 * 211 = 11183 pixels.
  const std::vector<uint32_t> alone = draw(0), shared = draw(GetParam());
  int differing = 0;
  for (size_t i = 0; i < alone.size(); ++i) differing += alone[i] != shared[i];
  EXPECT_EQ(differing, 0);
}

TEST_P(RasterThreadsTest, TrianglesCrossingBandsCoverEachPixelOnce) {
  // Additive grey over a tall target: a pixel drawn by two bands would come out brighter, one
  // dropped at a band's edge would stay black.
  constexpr int width = 37, height = 5 * SoftwareRasterizer::kBandRows + 3;
  DrawList list;
  list.SetState(nullptr, BlendMode::Additive);
  SDL_Color grey{60, 60, 60, 255};
  auto vertex = [&](float x, float y) { return list.AddVertex({{x, y}, grey, {0, 0}}); };
  // The four outer corners enclose the target and the triangles fan round e inside it. Edge a-b
  // passes the last pixel centre of row 0 at y of about 0.498, just above 0.5, so moving b down
  // would uncover that corner.
  int a = vertex(-3.3f, -2.1f), b = vertex(width + 2.6f, 0.7f),
      c = vertex(width + 1.2f, height + 4.4f), d = vertex(-1.9f, height + 0.3f),
      e = vertex(width * 0.4f, height * 0.55f);
  list.AddTriangle(a, b, e);
  list.AddTriangle(b, c, e);
  list.AddTriangle(c, d, e);
  list.AddTriangle(d, a, e);
  std::vector<uint32_t> pixels(width * height, 0xff000000u);
  RasterTarget target{pixels.data(), width, width, height, false};
  RasterWorkers workers(GetParam());
  SoftwareRasterizer().Draw(list, target, workers);
  int wrong = 0;
  for (uint32_t p : pixels) wrong += (p & 0xff) != 60;
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Threads, RasterThreadsTest, ::testing::Values(1, 2, 3, 7));

}  // namespace
}  // namespace engine
