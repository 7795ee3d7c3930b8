/*
 * Holds a picture as packed pixels, either filled at once or painted on first use, and samples it
 * on the CPU. Accessors call Paint before touching the pixels, and Apply closes a round of edits
 * by raising the version and finding out again whether the picture is opaque.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/TextureLibrary.h"

namespace engine {
namespace {
uint64_t NextTextureId() {
  // Ids start at 1 and count up, so a new texture does not inherit the id of a destroyed one, as
  // could happen with addresses.
  static uint64_t next = 0;
  return ++next;
}
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
int WrapIndex(int i, int n, Texture::Wrap wrap) {
  if (wrap == Texture::Wrap::Clamp) return std::clamp(i, 0, n - 1);
  // The remainder keeps the sign: -1 % 4 is -1, moved up to 3.
  int r = i % n;
  return r < 0 ? r + n : r;
}
}  // namespace

Texture::Texture(int width, int height, Color fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_, Pack(fill)),
      id_(NextTextureId()) {
  Apply();
}

Texture::Texture(int width, int height, std::function<void(uint32_t* pixels)> paint)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      paint_(std::move(paint)),
      id_(NextTextureId()) {
  // Raises the version without running the painter; Apply would paint immediately.
  ++version_;
}

void Texture::Paint() const {
  // Concurrent first users wait here until the painter is done. The painter must write through its
  // pointer and not call this texture's accessors, which would enter call_once again. If it
  // throws, the next access retries.
  std::call_once(painted_, [this] {
    if (!paint_) return;
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
    paint_(pixels_.data());
    // Releases whatever the painter captured.
    paint_ = nullptr;
    FindOpacity();
  });
}

void Texture::FindOpacity() const {
  opaque_ = std::all_of(pixels_.begin(), pixels_.end(), [](uint32_t p) { return p >> 24 == 255; });
}

uint32_t Texture::Pack(Color c) {
  return static_cast<uint32_t>(ToByte(c.r)) | static_cast<uint32_t>(ToByte(c.g)) << 8 |
         static_cast<uint32_t>(ToByte(c.b)) << 16 | static_cast<uint32_t>(ToByte(c.a)) << 24;
}

Color Texture::Unpack(uint32_t p) {
  return Color::FromRgba8(p & 0xff, (p >> 8) & 0xff, (p >> 16) & 0xff, p >> 24);
}

Color Texture::GetPixel(int x, int y) const {
  Paint();
  // Coordinates outside the picture read the nearest edge pixel, whatever the wrap setting.
  return Unpack(pixels_[static_cast<size_t>(WrapIndex(y, height_, Wrap::Clamp)) * width_ +
                        WrapIndex(x, width_, Wrap::Clamp)]);
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Paint();
  // Version and opacity stay as they were until Apply, so many edits cost one scan.
  pixels_[static_cast<size_t>(y) * width_ + x] = Pack(c);
}

Color Texture::Sample(float u, float v) const {
  Paint();
  // Whole numbers fall on pixel centres: at width 4, u 0.5 gives 1.5, an equal mix of columns 1
  // and 2.
  float fx = u * width_ - 0.5f;
  float fy = (1.f - v) * height_ - 0.5f;
  if (filter == Filter::Point) {
    int x = WrapIndex(static_cast<int>(std::floor(fx + 0.5f)), width_, wrap);
    int y = WrapIndex(static_cast<int>(std::floor(fy + 0.5f)), height_, wrap);
    return Unpack(pixels_[static_cast<size_t>(y) * width_ + x]);
  }
  int x0 = static_cast<int>(std::floor(fx));
  int y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  auto at = [&](int x, int y) {
    return Unpack(pixels_[static_cast<size_t>(WrapIndex(y, height_, wrap)) * width_ +
                          WrapIndex(x, width_, wrap)]);
  };
  Color top = Color::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
  Color bottom = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
  return Color::Lerp(top, bottom, ty);
}

void Texture::Apply() {
  Paint();
  ++version_;
  FindOpacity();
}

TexturePtr Texture::FromSurface(SDL_Surface* surface) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!rgba) return nullptr;
  auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copied row by row because the surface's pitch may include padding.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(texture->data() + static_cast<size_t>(y) * rgba->w,
                static_cast<const Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  // Frees only the converted copy; the caller's surface remains the caller's.
  SDL_FreeSurface(rgba);
  // The constructor judged opacity from its white fill, so it must be found again from the copied
  // pixels.
  texture->Apply();
  return texture;
}

}  // namespace engine

void nlohmann::adl_serializer<engine::TexturePtr>::to_json(nlohmann::json& j,
                                                           const engine::TexturePtr& t) {
  j = t ? nlohmann::json(engine::TextureLibrary::NameOf(t)) : nlohmann::json(nullptr);
}

void nlohmann::adl_serializer<engine::TexturePtr>::from_json(const nlohmann::json& j,
                                                             engine::TexturePtr& t) {
  t = engine::TextureLibrary::FromJson(j);
}
