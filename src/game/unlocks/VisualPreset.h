#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace game {

// A colour theme: the background gradient and the obstacles' texture.
//   data/presets/visual/sunset.json:
//   { "backgroundColorTop": "#ffb38a", "backgroundColorBot": "#ff7e79",
//     "obstaclesTexture": "textures/obstacles/wood.json" }
class VisualPreset {
 public:
  std::string name;  // asset name
  engine::Color backgroundColorTop = engine::Color::white();
  engine::Color backgroundColorBot = engine::Color::white();
  engine::TexturePtr obstaclesTexture;

  // Applies this preset through the registry's visual controller.
  void Apply() const;

  // Loaded once per asset name; throws std::invalid_argument naming the file and member.
  static std::shared_ptr<VisualPreset> LoadOrThrow(const std::string& assetName);
  static std::shared_ptr<VisualPreset> FromJson(const nlohmann::json& data);
};

using VisualPresetPtr = std::shared_ptr<VisualPreset>;

}  // namespace game

// A preset field in data is the preset's asset name.
template <>
struct nlohmann::adl_serializer<game::VisualPresetPtr> {
  template <class BasicJson>
  static void to_json(BasicJson& j, const game::VisualPresetPtr& p) {
    if (p)
      j = p->name;
    else
      j = nullptr;
  }
  template <class BasicJson>
  static void from_json(const BasicJson& j, game::VisualPresetPtr& p) {
    p = j.is_null() ? nullptr : game::VisualPreset::LoadOrThrow(j.template get<std::string>());
  }
};
