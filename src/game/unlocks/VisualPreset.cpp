/*
 * Loads visual presets from JSON, one shared instance per asset name, and hands them to the
 * registered VisualController.
 */
#include "game/unlocks/VisualPreset.h"

#include <map>

#include "engine/math/Json.h"
#include "game/services/StaticHelper.h"
#include "game/unlocks/VisualAssetFile.h"
#include "game/unlocks/VisualController.h"

namespace game {

void VisualPreset::Apply() const {
  // Does nothing while no controller is registered. The controller keeps the pointer, so the
  // preset must stay alive after this call.
  if (VisualController* visuals = StaticHelper::visualController) visuals->ApplyVisualPreset(this);
}

VisualPresetPtr VisualPreset::FromJson(const nlohmann::json& data) {
  VisualAssetFile::RejectUnknown(data,
                                 {"backgroundColorTop", "backgroundColorBot", "obstaclesTexture"});
  // An absent member keeps the default of a new VisualPreset, because Member skips keys it does
  // not find.
  auto p = std::make_shared<VisualPreset>();
  VisualAssetFile::Member(data, "backgroundColorTop", [&](const auto& v) {
    p->backgroundColorTop = v.template get<engine::Color>();
  });
  VisualAssetFile::Member(data, "backgroundColorBot", [&](const auto& v) {
    p->backgroundColorBot = v.template get<engine::Color>();
  });
  VisualAssetFile::Member(data, "obstaclesTexture", [&](const auto& v) {
    p->obstaclesTexture = v.template get<engine::TexturePtr>();
  });
  return p;
}

VisualPresetPtr VisualPreset::LoadOrThrow(const std::string& assetName) {
  // Lives until the program ends, which keeps loaded presets alive. A failed load throws before
  // anything is stored, so the next call tries the file again.
  static std::map<std::string, VisualPresetPtr> cache;
  return VisualAssetFile::LoadPreset(cache, assetName, FromJson);
}

}  // namespace game
