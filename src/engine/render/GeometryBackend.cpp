/*
 * Draws a draw list through SDL_RenderGeometry, one call per run that has triangles. Textures are
 * uploaded on first use and cached by id until their version changes or they go unused for long.
 * Triangles of textured runs are rewritten with tile-local coordinates into one buffer and drawn
 * unindexed, while untextured runs use the list's own indices. BeginPass advances the counter that
 * cache ages are measured in.
 */
#include "engine/render/GeometryBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Counted in BeginPass calls, and also the gap between sweeps, so an unused texture goes 600 to
// 1199 passes after its last use.
constexpr uint64_t kEvictAfterFrames = 600;
constexpr int kMaxTilesPerTriangle = 64;

SDL_BlendMode ToSdl(BlendMode mode) {
  switch (mode) {
    case BlendMode::Opaque:
      return SDL_BLENDMODE_NONE;
    case BlendMode::Additive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Alpha:
      break;
  }
  return SDL_BLENDMODE_BLEND;
}

// The channel difference is taken as int, so falling values work too: 200 to 100 at t = 0.25 gives
// 175.
SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  auto l = [t](float x, float y) { return x + (y - x) * t; };
  auto c = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(x + (y - x) * t)); };
  return {{l(a.position.x, b.position.x), l(a.position.y, b.position.y)},
          {c(a.color.r, b.color.r), c(a.color.g, b.color.g), c(a.color.b, b.color.b),
           c(a.color.a, b.color.a)},
          {l(a.tex_coord.x, b.tex_coord.x), l(a.tex_coord.y, b.tex_coord.y)}};
}

// Keeps the part of a polygon where coordinate `axis` (0: u, 1: v) is on the `keepAbove` side
// of `limit`.
void ClipPolygon(std::vector<SDL_Vertex>& poly, int axis, float limit, bool keepAbove,
                 std::vector<SDL_Vertex>& scratch) {
  scratch.clear();
  auto value = [axis](const SDL_Vertex& v) { return axis == 0 ? v.tex_coord.x : v.tex_coord.y; };
  auto inside = [&](const SDL_Vertex& v) {
    return keepAbove ? value(v) >= limit : value(v) <= limit;
  };
  for (size_t i = 0; i < poly.size(); ++i) {
    const SDL_Vertex& p = poly[i];
    const SDL_Vertex& q = poly[(i + 1) % poly.size()];
    if (inside(p)) scratch.push_back(p);
    // An edge that crosses the limit gets a new vertex there: u from 0.5 to 2.5 with limit 1 gives
    // t = 0.25. The ends lie on different sides, so their values differ and the divisor is not
    // zero.
    if (inside(p) != inside(q))
      scratch.push_back(Lerp(p, q, (limit - value(p)) / (value(q) - value(p))));
  }
  poly.swap(scratch);
}

}  // namespace

GeometryBackend::GeometryBackend(SDL_Renderer* renderer) : renderer_(renderer) {}

GeometryBackend::~GeometryBackend() {
  // SDL_DestroyRenderer frees the textures of its renderer as well, so this backend has to be
  // destroyed before the renderer.
  for (auto& [id, entry] : textures_) SDL_DestroyTexture(entry.texture);
}

void GeometryBackend::BeginPass(bool opaque) {
  ++frame_;
  if (opaque) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  if (frame_ % kEvictAfterFrames == 0) Evict();
}

void GeometryBackend::Clear(Color c) {
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                         static_cast<Uint8>(c.b * 255), 255);
  SDL_RenderClear(renderer_);
}

SDL_Texture* GeometryBackend::Upload(const Texture& texture) {
  auto it = textures_.find(texture.id());
  if (it != textures_.end() && it->second.version == texture.version()) {
    it->second.lastFrame = frame_;
    return it->second.texture;
  }
  // A stale texture is recreated rather than updated, which also covers a change of size or
  // filter.
  if (it != textures_.end()) {
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
  }
  SDL_Texture* made =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                        texture.width(), texture.height());
  // Nothing is cached on failure, so the next use tries again; Draw then falls back to plain
  // vertex colours.
  if (!made) return nullptr;
  SDL_UpdateTexture(made, nullptr, texture.data(), texture.width() * 4);
  SDL_SetTextureScaleMode(made, texture.filter == Texture::Filter::Bilinear ? SDL_ScaleModeLinear
                                                                            : SDL_ScaleModeNearest);
  textures_[texture.id()] = {made, texture.version(), frame_};
  return made;
}

void GeometryBackend::Evict() {
  std::erase_if(textures_, [this](auto& entry) {
    if (frame_ - entry.second.lastFrame < kEvictAfterFrames) return false;
    // The map holds a bare pointer, so erasing the entry alone would leak the SDL texture.
    SDL_DestroyTexture(entry.second.texture);
    return true;
  });
}

void GeometryBackend::Tile(const SDL_Vertex* v[3], bool repeat) {
  float minU = std::min({v[0]->tex_coord.x, v[1]->tex_coord.x, v[2]->tex_coord.x});
  float maxU = std::max({v[0]->tex_coord.x, v[1]->tex_coord.x, v[2]->tex_coord.x});
  float minV = std::min({v[0]->tex_coord.y, v[1]->tex_coord.y, v[2]->tex_coord.y});
  float maxV = std::max({v[0]->tex_coord.y, v[1]->tex_coord.y, v[2]->tex_coord.y});
  auto emit = [&](std::vector<SDL_Vertex>& poly, float du, float dv) {
    // Splits the polygon into a fan around its first corner, five corners giving three triangles.
    // This needs a convex polygon, which a triangle stays after cutting along straight limits.
    for (size_t k = 1; k + 1 < poly.size(); ++k)
      for (const SDL_Vertex* p : {&poly[0], &poly[k], &poly[k + 1]}) {
        SDL_Vertex out = *p;
        // Moves the tile's origin to 0, so u = 2.25 in tile 2 becomes 0.25. The clamp also absorbs
        // rounding at the tile border.
        out.tex_coord.x = std::clamp(out.tex_coord.x - du, 0.f, 1.f);
        // Draw lists have v = 0 at the bottom row; SDL has y = 0 at the top.
        out.tex_coord.y = 1.f - std::clamp(out.tex_coord.y - dv, 0.f, 1.f);
        tiled_.push_back(out);
      }
  };
  // The upper tile bounds are exclusive: u from 0.2 to 2.5 gives u0 = 0 and u1 = 3, hence tiles 0,
  // 1 and 2.
  int u0 = static_cast<int>(std::floor(minU)), u1 = static_cast<int>(std::ceil(maxU));
  int v0 = static_cast<int>(std::floor(minV)), v1 = static_cast<int>(std::ceil(maxV));
  // If u is the same whole number at all three corners, floor and ceil agree and the range would
  // be empty; one tile is kept so the triangle is still drawn.
  u1 = std::max(u1, u0 + 1);
  v1 = std::max(v1, v0 + 1);
  std::vector<SDL_Vertex>& poly = poly_;
  std::vector<SDL_Vertex>& scratch = scratch_;
  bool single = u1 - u0 == 1 && v1 - v0 == 1;
  // The tile limit bounds the work for one triangle: 8 by 8 tiles are still cut, 9 by 8 are
  // emitted whole.
  if (!repeat || single || (u1 - u0) * (v1 - v0) > kMaxTilesPerTriangle) {
    poly = {*v[0], *v[1], *v[2]};
    emit(poly, repeat ? static_cast<float>(u0) : 0.f, repeat ? static_cast<float>(v0) : 0.f);
    return;
  }
  for (int tu = u0; tu < u1; ++tu)
    for (int tv = v0; tv < v1; ++tv) {
      // Clipping for the previous tile changed the polygon, so each tile starts again from the
      // full triangle.
      poly = {*v[0], *v[1], *v[2]};
      ClipPolygon(poly, 0, static_cast<float>(tu), true, scratch);
      ClipPolygon(poly, 0, static_cast<float>(tu + 1), false, scratch);
      ClipPolygon(poly, 1, static_cast<float>(tv), true, scratch);
      ClipPolygon(poly, 1, static_cast<float>(tv + 1), false, scratch);
      // Tiles come from the bounding box of the coordinates, so some may miss the triangle and
      // leave fewer than three corners.
      if (poly.size() >= 3) emit(poly, static_cast<float>(tu), static_cast<float>(tv));
    }
}

void GeometryBackend::Draw(const DrawList& list) {
  const auto& vertices = list.vertices();
  const auto& indices = list.indices();
  for (const DrawList::Batch& batch : list.batches()) {
    if (batch.indexCount == 0) continue;
    const SDL_Rect clip{batch.clip.x, batch.clip.y, batch.clip.w, batch.clip.h};
    SDL_RenderSetClipRect(renderer_, DrawList::Unclipped(batch.clip) ? nullptr : &clip);
    SDL_Texture* texture = batch.texture ? Upload(*batch.texture) : nullptr;
    // SDL takes the blend mode from the texture when there is one and from the renderer otherwise,
    // so both are set.
    if (texture) SDL_SetTextureBlendMode(texture, ToSdl(batch.blend));
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(batch.blend));
    if (!texture) {
      // Indices count from the start of the list, not of the run, so the whole vertex array is
      // passed each time.
      SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                         indices.data() + batch.firstIndex, static_cast<int>(batch.indexCount));
      continue;
    }
    tiled_.clear();
    bool repeat = batch.texture->wrap == Texture::Wrap::Repeat;
    for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 3) {
      const SDL_Vertex* v[3] = {&vertices[indices[i]], &vertices[indices[i + 1]],
                                &vertices[indices[i + 2]]};
      Tile(v, repeat);
    }
    SDL_RenderGeometry(renderer_, texture, tiled_.data(), static_cast<int>(tiled_.size()), nullptr,
                       0);
  }
  // Clip and blend mode are renderer state and would otherwise carry over into whatever is drawn
  // next.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
