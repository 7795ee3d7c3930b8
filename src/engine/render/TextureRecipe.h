#pragma once
#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"

namespace engine {

// Builds a texture from authored parameters, so skins and presets are data, not image files:
//   { "width": 256, "height": 128, "filter": "bilinear", "wrap": "repeat",
//     "layers": [ { "type": "gradient", "colors": ["#ff5a5f", "#ffb400"] },
//                 { "type": "stripes", "colors": ["#ffffff", "#00000000"], "frequency": [6, 0] },
//                 { "type": "glyph", "shape": "star", "color": "#fff", "size": 0.3 } ] }
// Layer types: fill, gradient, stripes, checks, dots, glyph, noise. Every layer takes "opacity",
// "blend" (normal, multiply, add, screen) and "rect" [u0, v0, u1, v1] (v up), the part of the
// texture it paints and whose corners its own coordinates run between. Patterns with integer
// counts tile seamlessly. The pixels are painted when the texture is first used.
class TextureRecipe {
 public:
  // Throws std::invalid_argument naming the bad member ("layers[1].count: ...").
  static TexturePtr Build(const nlohmann::json& recipe);
};

}  // namespace engine
