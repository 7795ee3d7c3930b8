#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Material.h"

namespace engine {

// Materials by asset name, loaded once and shared. A material file:
//   { "shader": "Lit", "renderQueue": 2000, "blend": "opaque|alpha|additive", "cull": "back|off",
//     "color": "#ffffff", "texture": "textures/ball.json",
//     "colors": { "_Color2": "#ff0000" }, "floats": { "_Glossiness": 0.6 }, "ints": { "_Forward": 1
//     }, "textures": { "_MainTex": { "texture": "textures/wood.json", "scale": [2, 1] } } }
// ("color" and "texture" are short for _Color and _MainTex.) Built in: "builtin:lit",
// "builtin:sprite", "builtin:line", "builtin:particles".
class MaterialLibrary {
 public:
  // nullptr (and one logged error) when it cannot be loaded.
  static MaterialPtr Load(const std::string& name);
  static MaterialPtr LoadOrThrow(const std::string& name);
  // Throws std::invalid_argument naming the bad member.
  static MaterialPtr Build(const nlohmann::json& description);
  static MaterialPtr FromJson(const nlohmann::json& value);
  static const std::string& NameOf(const MaterialPtr& material);
  static void ClearCache();
};

}  // namespace engine
