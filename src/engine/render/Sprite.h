#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture cut from a texture: the pixel rectangle (x, y from the top left, width, height),
// the pivot as a share of the rectangle (0, 0 bottom left), and how many pixels make one unit.
// `border` (left, bottom, right, top, in pixels) keeps the edges of stretched pictures.
struct Sprite {
  TexturePtr texture;
  Vector4 rect;  // width or height 0: the whole texture
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  Vector4 border;

  explicit operator bool() const { return texture != nullptr; }
  bool operator==(const Sprite& o) const {
    return texture == o.texture && rect == o.rect && pivot == o.pivot &&
           pixelsPerUnit == o.pixelsPerUnit;
  }
  // The pixel rectangle with the whole-texture default filled in.
  Vector4 pixelRect() const;
  // Size in world units.
  Vector2 size() const;
};

// Data: a texture name (the whole texture) or
// { "texture": "...", "rect": [x, y, w, h], "pivot": [0.5, 0.5], "pixelsPerUnit": 100,
//   "border": [l, b, r, t] }, or null.
void to_json(nlohmann::json& j, const Sprite& s);
void from_json(const nlohmann::json& j, Sprite& s);

}  // namespace engine
