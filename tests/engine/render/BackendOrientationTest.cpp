/*
 * Draws one two-coloured textured quad through each backend and reads the pixels back, so that the
 * backends agree on which way up a texture goes. Each case supplies a factory, which is handed the
 * SDL renderer of an 8 by 8 surface. The draw list then goes through BeginPass, Draw, EndPass and
 * Flush before the surface is read.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "engine/render/GeometryBackend.h"
#include "engine/render/raster/SoftwareBackend.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct BackendCase {
  const char* name;
  std::function<std::unique_ptr<RenderBackend>(SDL_Renderer*)> make;
};
// Lets gtest show a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const BackendCase& c) { return out << c.name; }

class BackendOrientationTest : public ::testing::TestWithParam<BackendCase> {};

// A texture whose top row is red and bottom row blue, on a quad with v = 1 along its top edge,
// must come out red at the top of the frame whichever backend draws it.
TEST_P(BackendOrientationTest, TextureTopRowLandsAtTheTop) {
  constexpr int kSize = 8;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  Texture texture(1, 2);
  texture.SetPixel(0, 0, Color(1, 0, 0, 1));
  texture.SetPixel(0, 1, Color(0, 0, 1, 1));
  // Point sampling and clamping keep the two rows from mixing, so the checks can ask for exact
  // colours.
  texture.filter = Texture::Filter::Point;
  texture.wrap = Texture::Wrap::Clamp;
  texture.Apply();
  DrawList list;
  list.SetState(&texture, BlendMode::Opaque);
  const SDL_Color white{255, 255, 255, 255};
  const float s = kSize;
  // Screen y grows downwards while v falls from 1 to 0, so the top corners carry v = 1.
  int topLeft = list.AddVertex({{0, 0}, white, {0, 1}});
  int topRight = list.AddVertex({{s, 0}, white, {1, 1}});
  int bottomRight = list.AddVertex({{s, s}, white, {1, 0}});
  int bottomLeft = list.AddVertex({{0, s}, white, {0, 0}});
  list.AddTriangle(topLeft, topRight, bottomRight);
  list.AddTriangle(topLeft, bottomRight, bottomLeft);
  {
    // The inner scope destroys the backend before the renderer it draws with.
    std::unique_ptr<RenderBackend> backend = GetParam().make(renderer);
    backend->BeginPass(true);
    backend->Draw(list);
    backend->EndPass();
    backend->Flush();
    // SDL may hold draw commands back in a batch; they must reach the surface before its memory is
    // read.
    SDL_RenderFlush(renderer);
  }
  auto pixel = [&](int y) {
    // The pitch is in bytes, so dividing by 4 turns it into 32-bit pixels; the column is the
    // middle one.
    return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + kSize / 2];
  };
  // Rows 1 and 6 lie well inside the two halves, clear of the colour change between rows 3 and 4.
  EXPECT_EQ(pixel(1), Texture::Pack(Color(1, 0, 0, 1)));
  EXPECT_EQ(pixel(kSize - 2), Texture::Pack(Color(0, 0, 1, 1)));
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(
    Backends, BackendOrientationTest,
    ::testing::Values(
        BackendCase{"Geometry",
                    [](SDL_Renderer* r) { return std::make_unique<GeometryBackend>(r); }},
        BackendCase{"Software",
                    [](SDL_Renderer* r) { return std::make_unique<SoftwareBackend>(r, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
