#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// Textures by asset name, loaded once: recipe files (".json", see TextureRecipe), pictures
// (".png") and the built-in "builtin:white", "builtin:black", "builtin:particle" (a soft disc).
// Inline recipe objects are built once per distinct recipe and shared.
class TextureLibrary {
 public:
  // nullptr (and one logged error naming the asset) when it cannot be loaded.
  static TexturePtr Load(const std::string& name);
  // As Load, but throws std::invalid_argument with the reason; for field values.
  static TexturePtr LoadOrThrow(const std::string& name);
  static TexturePtr FromJson(const nlohmann::json& value);
  static const std::string& NameOf(const TexturePtr& texture);
  static void ClearCache();
};

}  // namespace engine
