/*
 * Turns a can skin's JSON into a shared object and passes it to the visual controller when
 * applied. Load and LoadOrThrow share one cache and one reader, so a skin obtained through either
 * is found by the other; only the last flag, which decides how a failure is reported, differs.
 */
#include "game/unlocks/TargetVisualData.h"

#include <map>

#include "engine/math/Json.h"
#include "game/services/StaticHelper.h"
#include "game/unlocks/VisualAssetFile.h"
#include "game/unlocks/VisualController.h"

namespace game {
namespace {
// A function-local static is built on first use, so the map exists even when a skin is requested
// during static initialization.
std::map<std::string, TargetVisualDataPtr>& Cache() {
  static std::map<std::string, TargetVisualDataPtr> cache;
  return cache;
}
TargetVisualDataPtr Read(const std::string& name) {
  nlohmann::json data = VisualAssetFile::ReadSkin(TargetVisualData::FOLDER, name);
  // Catches std::exception because JSON type errors derive from it too. Each becomes an
  // invalid_argument that starts with the path, such as "skins/cans/can_cola.json: ".
  try {
    return TargetVisualData::FromJson(name, data);
  } catch (const std::exception& e) {
    throw std::invalid_argument(std::string(TargetVisualData::FOLDER) + name +
                                ".json: " + e.what());
  }
}
}  // namespace

void TargetVisualData::Apply() const {
  if (VisualController* visuals = StaticHelper::visualController) visuals->ApplyTargetVisual(this);
}

TargetVisualDataPtr TargetVisualData::FromJson(const std::string& name,
                                               const nlohmann::json& data) {
  VisualAssetFile::RejectUnknown(data, {"visualTemplate", "crushedMaterial", "collidedMeshes",
                                        "texture", "crushedTexture", "ColorA", "ColorB"});
  // Members whose reader does not run keep the class defaults: two preset colours, null assets, no
  // crushed shapes and an empty template path.
  auto skin = std::make_shared<TargetVisualData>();
  skin->name = name;
  VisualAssetFile::Member(data, "visualTemplate", [&](const auto& v) {
    // Kept as a path and not loaded here. TargetVisual instantiates it for each can, so a bad path
    // shows up as an error there and not while the skin is parsed.
    skin->visualTemplate = v.template get<std::string>();
  });
  VisualAssetFile::Member(data, "crushedMaterial", [&](const auto& v) {
    skin->crushedMaterial = v.template get<engine::MaterialPtr>();
  });
  VisualAssetFile::Member(data, "collidedMeshes", [&](const auto& v) {
    skin->collidedMeshes = v.template get<std::vector<engine::MeshPtr>>();
  });
  VisualAssetFile::Member(data, "texture", [&](const auto& v) {
    skin->texture = v.template get<engine::TexturePtr>();
  });
  VisualAssetFile::Member(data, "crushedTexture", [&](const auto& v) {
    skin->crushedTexture = v.template get<engine::TexturePtr>();
  });
  VisualAssetFile::Member(data, "ColorA",
                          [&](const auto& v) { skin->ColorA = v.template get<engine::Color>(); });
  VisualAssetFile::Member(data, "ColorB",
                          [&](const auto& v) { skin->ColorB = v.template get<engine::Color>(); });
  return skin;
}

TargetVisualDataPtr TargetVisualData::Load(const std::string& name) {
  return VisualAssetFile::Cached(
      Cache(), name, [&] { return Read(name); }, false);
}

TargetVisualDataPtr TargetVisualData::LoadOrThrow(const std::string& name) {
  return VisualAssetFile::Cached(
      Cache(), name, [&] { return Read(name); }, true);
}

}  // namespace game
