/*
 * Checks that a rasterizer may keep the drawn backdrop between frames without changing a single
 * pixel. Frame builds a draw list whose first part can be marked as backdrop, and Uncached draws
 * the same list unmarked with a fresh rasterizer to give the reference picture. The tests compare
 * the two and read backdropDraws() to learn whether the kept picture was used or drawn again. A
 * backdrop is kept when it opens the frame, which a Draw call states by passing a fill colour.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/raster/SoftwareRasterizer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// What a frame's backdrop is drawn from: a gradient under a textured pattern laid over it.
struct Backdrop {
  // Not owned: the texture must outlive the Backdrop and the draw lists made from it.
  const Texture* pattern;
  SDL_Color top{250, 200, 120, 255};
  float cornerX = -0.5f;  // the top left corner of the gradient
  BlendMode patternBlend = BlendMode::Alpha;
  bool extraTriangle = false;
};

// The backdrop (marked as such, or not) and, in front of it, blended and textured pieces.
DrawList Frame(const Backdrop& b, bool marked, int width, int height) {
  DrawList list;
  auto vertex = [&](float x, float y, SDL_Color c, float u = 0, float v = 0) {
    return list.AddVertex({{x, y}, c, {u, v}});
  };
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  const SDL_Color bottom{90, 60, 200, 255}, veil{255, 255, 255, 160};
  // What is added from here until SetBackdrop(false) belongs to the backdrop; the ball and the
  // glow come after it and are drawn anew in each frame.
  list.SetBackdrop(marked);
  list.SetState(nullptr, BlendMode::Opaque);
  // The gradient overhangs the frame by half a pixel on each side, so the border pixels are fully
  // covered even when the corner moves slightly.
  int a = vertex(b.cornerX, -0.5f, b.top), c = vertex(w + 0.5f, -0.5f, b.top),
      d = vertex(w + 0.5f, h + 0.5f, bottom), e = vertex(-0.5f, h + 0.5f, bottom);
  list.AddTriangle(a, c, d);
  list.AddTriangle(a, d, e);
  list.SetState(b.pattern, b.patternBlend);
  // The pattern repeats 3.3 times across and 5.1 times down. Uneven counts keep texels from lining
  // up with pixels, so a shift in sampling between the kept and the redrawn picture would show.
  a = vertex(0, 0, veil, 0, 0);
  c = vertex(w, 0, veil, 3.3f, 0);
  d = vertex(w, h, veil, 3.3f, 5.1f);
  e = vertex(0, h, veil, 0, 5.1f);
  list.AddTriangle(a, c, d);
  list.AddTriangle(a, d, e);
  // Still inside the backdrop part, so it changes the backdrop's geometry and not the pieces in
  // front.
  if (b.extraTriangle) list.AddTriangle(a, c, e);
  list.SetBackdrop(false);
  list.SetState(b.pattern, BlendMode::Alpha);
  const SDL_Color ball{200, 30, 40, 220};
  list.AddTriangle(vertex(3.2f, 4.1f, ball, 0, 0), vertex(w - 2.7f, 9.3f, ball, 1, 0),
                   vertex(w * 0.4f, h - 3.1f, ball, 0.5f, 1));
  list.SetState(nullptr, BlendMode::Additive);
  const SDL_Color glow{40, 40, 30, 255};
  list.AddTriangle(vertex(1, h * 0.5f, glow), vertex(w - 1, h * 0.3f, glow),
                   vertex(w * 0.6f, h - 1, glow));
  return list;
}

// A faint veil with two specks, one of them `speck`.
struct Pattern : Texture {
  explicit Pattern(Color speck) : Texture(8, 8, Color(1, 1, 1, 0.2f)) {
    SetPixel(2, 3, speck);
    SetPixel(6, 1, Color(0, 0, 0, 0.4f));
    Apply();
  }
};

constexpr uint32_t kFill = 0xff102030u;

// A frame's pixels in a target whose rows are longer than the frame is wide.
class FramePixels {
 public:
  // The buffer starts with a value unlike the fill, so a pixel that Draw leaves unwritten stands
  // out. Rows are 5 pixels longer than the frame, which exposes code that confuses width with row
  // length.
  FramePixels(int width, int height)
      : width_(width), height_(height), stride_(width + 5), pixels_(stride_ * height, 0xdeadbeefu) {}
  // Points into this object's buffer, so the target must not be used after the object is gone.
  RasterTarget target() { return {pixels_.data(), stride_, width_, height_, false}; }
  // Copies out the visible part of each row and leaves the padding behind, so that frames can be
  // compared as plain vectors.
  std::vector<uint32_t> frame() const {
    std::vector<uint32_t> out;
    for (int y = 0; y < height_; ++y)
      out.insert(out.end(), pixels_.begin() + y * stride_, pixels_.begin() + y * stride_ + width_);
    return out;
  }

 private:
  // The order matters: the buffer's size is computed from stride_, which must be initialised
  // before it.
  int width_, height_, stride_;
  std::vector<uint32_t> pixels_;
};

// Takes the thread count as well, so the reference is drawn under the same conditions as the frame
// it is compared with.
std::vector<uint32_t> Uncached(const Backdrop& b, int width, int height, int threads) {
  FramePixels pixels(width, height);
  RasterTarget target = pixels.target();
  RasterWorkers workers(threads);
  SoftwareRasterizer().Draw(Frame(b, false, width, height), target, workers, kFill);
  return pixels.frame();
}

// The parameter is the number of worker threads; with 0 the calling thread draws alone.
class BackdropCacheThreads : public ::testing::TestWithParam<int> {};

TEST_P(BackdropCacheThreads, EveryFrameMatchesDrawingTheBackdropAgain) {
  // Three whole bands and a rest of 7 rows, so the last band is a partial one.
  constexpr int width = 41, height = 3 * SoftwareRasterizer::kBandRows + 7;
  const Pattern pattern(Color(1, 0.5f, 0, 0.8f));
  const Backdrop backdrop{&pattern};
  const std::vector<uint32_t> expected = Uncached(backdrop, width, height, GetParam());
  RasterWorkers workers(GetParam());
  SoftwareRasterizer raster;
  FramePixels pixels(width, height);
  RasterTarget target = pixels.target();
  // The first frame draws the backdrop and the next two reuse it, which is why the count ends at
  // 1. The ball drawn over it each time must not find its way into the kept picture.
  for (int frame = 0; frame < 3; ++frame) {
    raster.Draw(Frame(backdrop, true, width, height), target, workers, kFill);
    EXPECT_EQ(pixels.frame(), expected) << "frame " << frame;
  }
  EXPECT_EQ(raster.backdropDraws(), 1);
}

INSTANTIATE_TEST_SUITE_P(Threads, BackdropCacheThreads, ::testing::Values(0, 3));

TEST(BackdropCache, IsDrawnAgainOnlyWhenWhatItShowsChanges) {
  constexpr int width = 24, height = 20;
  Pattern pattern(Color(1, 0.5f, 0, 0.8f));
  const Pattern other(Color(0, 0.5f, 1, 0.8f));
  struct Case {
    // One change made between two frames, and whether it should force a new backdrop. The size and
    // fill apply to the second frame and default to those of the first.
    std::string name;
    std::function<void(Backdrop&)> change;
    bool drawnAgain;
    int width = 24, height = 20;
    uint32_t fill = kFill;
  };
  // The corner cases sit on both sides of the slack: a shift of 0.001 pixel keeps the old picture,
  // a shift of 0.7 does not.
  const std::vector<Case> cases = {
      {"nothing", [](Backdrop&) {}, false},
      {"a corner within the slack", [](Backdrop& b) { b.cornerX += 1e-3f; }, false},
      {"a corner moved", [](Backdrop& b) { b.cornerX += 0.7f; }, true},
      {"a colour", [](Backdrop& b) { b.top.g = 90; }, true},
      {"the pattern", [&](Backdrop& b) { b.pattern = &other; }, true},
      {"the pattern's pixels", [&](Backdrop&) {
         // The texture object stays the same and just its contents change, so comparing pointers
         // would miss this. The pixel stays changed for the later cases, whose frames and
         // references use the same pattern.
         pattern.SetPixel(0, 0, Color(0, 0, 0, 1));
         pattern.Apply();
       }, true},
      {"the pattern's blending", [](Backdrop& b) { b.patternBlend = BlendMode::Additive; }, true},
      {"one more triangle", [](Backdrop& b) { b.extraTriangle = true; }, true},
      {"the frame's size", [](Backdrop&) {}, true, 25, 20},
      {"the fill", [](Backdrop&) {}, true, 24, 20, 0xff000000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Backdrop backdrop{&pattern};
    RasterWorkers workers(0);
    // A new rasterizer for each case starts the count at zero, so the first draw accounts for 1
    // and a redraw makes it 2.
    SoftwareRasterizer raster;
    FramePixels first(width, height);
    RasterTarget target = first.target();
    raster.Draw(Frame(backdrop, true, width, height), target, workers, kFill);
    c.change(backdrop);
    FramePixels second(c.width, c.height);
    target = second.target();
    raster.Draw(Frame(backdrop, true, c.width, c.height), target, workers, c.fill);
    EXPECT_EQ(raster.backdropDraws(), c.drawnAgain ? 2 : 1);
    // Uncached draws with kFill, so the case with another fill has no matching reference and is
    // judged by the count alone.
    if (c.fill == kFill) {
      EXPECT_EQ(second.frame(), Uncached(backdrop, c.width, c.height, 0));
    }
  }
}

TEST(BackdropCache, IsLeftAloneByDrawsThatDoNotOpenTheFrame) {
  constexpr int width = 20, height = 18;
  const Pattern pattern(Color(1, 0.5f, 0, 0.8f));
  const Backdrop backdrop{&pattern};
  RasterWorkers workers(0);
  SoftwareRasterizer cached, plain;
  FramePixels a(width, height), b(width, height);
  RasterTarget ta = a.target(), tb = b.target();
  // No fill is passed, so this draw goes on top of what the target already holds. Keeping a
  // backdrop from it would store those older pixels too, hence the count of 0. Both buffers start
  // out equal, which makes the comparison fair.
  cached.Draw(Frame(backdrop, true, width, height), ta, workers);
  plain.Draw(Frame(backdrop, false, width, height), tb, workers);
  EXPECT_EQ(a.frame(), b.frame());
  EXPECT_EQ(cached.backdropDraws(), 0);
}

}  // namespace
}  // namespace engine
