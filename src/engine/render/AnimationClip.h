#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Key-framed values of one object's properties over time. Data:
//   { "length": 0.3, "loop": false, "curves": [
//       { "path": "Blade", "property": "localEulerAngles", "interpolation": "smooth",
//         "keys": [[0, 0, 0, 0], [0.15, 0, 0, -35], [0.3, 0, 0, 0]] },
//       { "path": "", "property": "sprite", "sprites": ["textures/a.png", "textures/b.png"],
//         "keys": [[0, 0], [0.1, 1]] } ] }
// Each key is [time, value...]. Properties: localPosition, localEulerAngles, localScale (3
// values), active (1: above 0.5 is on), color (4: the sprite's colour or the mesh's tint), sprite
// (1: an index into "sprites", stepped), material.<name> (1: a float of the object's own
// material). "path" names a child of the animated object ("" for the object itself).
class AnimationClip {
 public:
  enum class Interpolation { Linear, Step, Smooth };
  struct Curve {
    std::string path;
    std::string property;
    Interpolation interpolation = Interpolation::Linear;
    int width = 1;              // values per key
    std::vector<float> times;   // increasing
    std::vector<float> values;  // width per key
    std::vector<Sprite> sprites;
    // Writes the curve's values at `time` into out[0..width).
    void Sample(float time, float* out) const;
  };

  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<Curve> curves;

  // Throws std::invalid_argument naming the bad member ("curves[1].keys: ...").
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& data);
  // Values per key of a property, or 0 when the property is unknown.
  static int WidthOf(const std::string& property);
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace engine
