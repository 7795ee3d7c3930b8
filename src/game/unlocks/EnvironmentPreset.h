#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace game {

// The look of the level's fixed parts: gradient colours of static obstacles and of obstacles
// that are bodies, the moving obstacles' texture and the scenery texture.
//   data/presets/environment/meadow.json:
//   { "obstacleLinesStaticA": "#5b4b8a", "obstacleLinesStaticB": "#8e7cc3",
//     "obstacleLinesRBA": "#3d5a80", "obstacleLinesRBB": "#98c1d9",
//     "movingObstacleTexture": "textures/obstacles/hazard.json",
//     "environmentTexture": "textures/environment/bokeh.json" }
class EnvironmentPreset {
 public:
  std::string name;  // asset name
  engine::Color obstacleLinesStaticA = engine::Color::white();
  engine::Color obstacleLinesStaticB = engine::Color::white();
  engine::Color obstacleLinesRBA = engine::Color::white();
  engine::Color obstacleLinesRBB = engine::Color::white();
  engine::TexturePtr movingObstacleTexture;
  engine::TexturePtr environmentTexture;

  void Apply() const;

  static std::shared_ptr<EnvironmentPreset> LoadOrThrow(const std::string& assetName);
  static std::shared_ptr<EnvironmentPreset> FromJson(const nlohmann::json& data);
};

using EnvironmentPresetPtr = std::shared_ptr<EnvironmentPreset>;

}  // namespace game

template <>
struct nlohmann::adl_serializer<game::EnvironmentPresetPtr> {
  template <class BasicJson>
  static void to_json(BasicJson& j, const game::EnvironmentPresetPtr& p) {
    if (p)
      j = p->name;
    else
      j = nullptr;
  }
  template <class BasicJson>
  static void from_json(const BasicJson& j, game::EnvironmentPresetPtr& p) {
    p = j.is_null() ? nullptr : game::EnvironmentPreset::LoadOrThrow(j.template get<std::string>());
  }
};
