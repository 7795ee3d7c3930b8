/*
 * Parses an environment preset from JSON, loads presets by asset name through a static cache, and
 * hands a preset to the visual controller when applied. Parsing starts from white colours and null
 * textures, so a member whose reader does not run keeps that default.
 */
#include "game/unlocks/EnvironmentPreset.h"

#include <map>

#include "engine/math/Json.h"
#include "game/services/StaticHelper.h"
#include "game/unlocks/VisualAssetFile.h"
#include "game/unlocks/VisualController.h"

namespace game {

void EnvironmentPreset::Apply() const {
  if (VisualController* visuals = StaticHelper::visualController)
    visuals->ApplyEnvironmentPreset(this);
}

EnvironmentPresetPtr EnvironmentPreset::FromJson(const nlohmann::json& data) {
  VisualAssetFile::RejectUnknown(
      data, {"obstacleLinesStaticA", "obstacleLinesStaticB", "obstacleLinesRBA", "obstacleLinesRBB",
             "movingObstacleTexture", "environmentTexture"});
  // The name stays empty here because the parser is not given it. Serialization writes a preset as
  // its name, so the name has to be set outside this function.
  auto p = std::make_shared<EnvironmentPreset>();
  auto color = [&](const char* key, engine::Color& out) {
    VisualAssetFile::Member(data, key,
                            [&](const auto& v) { out = v.template get<engine::Color>(); });
  };
  color("obstacleLinesStaticA", p->obstacleLinesStaticA);
  color("obstacleLinesStaticB", p->obstacleLinesStaticB);
  color("obstacleLinesRBA", p->obstacleLinesRBA);
  color("obstacleLinesRBB", p->obstacleLinesRBB);
  VisualAssetFile::Member(data, "movingObstacleTexture", [&](const auto& v) {
    p->movingObstacleTexture = v.template get<engine::TexturePtr>();
  });
  VisualAssetFile::Member(data, "environmentTexture", [&](const auto& v) {
    p->environmentTexture = v.template get<engine::TexturePtr>();
  });
  return p;
}

EnvironmentPresetPtr EnvironmentPreset::LoadOrThrow(const std::string& assetName) {
  static std::map<std::string, EnvironmentPresetPtr> cache;
  return VisualAssetFile::LoadPreset(cache, assetName, FromJson);
}

}  // namespace game
