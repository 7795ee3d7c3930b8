#pragma once
#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Rect.h"

namespace engine {

class Texture;

// Paints anti-aliased shapes and textured quads into a draw list, alpha-blended in call order.
// Coordinates are in canvas world space: screen pixels with the origin at the bottom-left and y
// up. Every filled edge gets a one-pixel alpha ramp.
class UIPainter {
 public:
  UIPainter(DrawList& out, int screenWidth, int screenHeight);

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

  // Clips what follows to `clip` (world space); nullopt draws everywhere.
  void SetClip(const std::optional<Rect>& clip);

  // A polygon that every ray from `center` crosses once (convex shapes, stars, fans).
  void FillPolygon(const std::vector<Vector2>& points, Vector2 center, Color color);
  // The same with one colour per point; the centre gets `centerColor`.
  void FillPolygon(const std::vector<Vector2>& points, const std::vector<Color>& colors,
                   Vector2 center, Color centerColor);
  // A line of `width` pixels through the points; closed joins the last point to the first.
  void Stroke(const std::vector<Vector2>& points, float width, Color color, bool closed,
              bool roundCaps);
  void FillCircle(Vector2 center, float radius, Color color);
  // A texture stretched over the corners bottom-left, top-left, top-right, bottom-right.
  void TexturedQuad(const Texture* texture, const std::array<Vector2, 4>& corners, Color tint);

  static SDL_Color ToSdl(Color c);
  // `clip` (world space) in pixels of a target `height` pixels high; empty clips become a pixel
  // outside the target, since an empty rectangle means "no clipping" to SDL.
  static DrawList::Clip PixelClip(const std::optional<Rect>& clip, int height);

 private:
  SDL_FPoint ToScreen(Vector2 p) const { return {p.x, static_cast<float>(height_) - p.y}; }
  // Appends the shape gathered in vertices_ and indices_ (indices local to the shape).
  void Submit(const Texture* texture);

  DrawList& out_;
  int width_;
  int height_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
