/*
 * Turns a ball skin's JSON into a shared object and passes it to the visual controller when
 * applied. Both loaders use one cache keyed by name and the same reader; they differ only in the
 * last flag, which selects between a null result and an exception.
 */
#include "game/unlocks/BallVisualData.h"

#include <map>

#include "game/services/StaticHelper.h"
#include "game/unlocks/VisualAssetFile.h"
#include "game/unlocks/VisualController.h"

namespace game {
namespace {
std::map<std::string, BallVisualDataPtr>& Cache() {
  static std::map<std::string, BallVisualDataPtr> cache;
  return cache;
}
BallVisualDataPtr Read(const std::string& name) {
  // Runs outside the try, so its errors pass through unchanged. Errors from FromJson gain the file
  // path in front, such as "skins/balls/ball_cherry.json: " and then the cause.
  nlohmann::json data = VisualAssetFile::ReadSkin(BallVisualData::FOLDER, name);
  try {
    return BallVisualData::FromJson(name, data);
  } catch (const std::exception& e) {
    throw std::invalid_argument(std::string(BallVisualData::FOLDER) + name + ".json: " + e.what());
  }
}
}  // namespace

void BallVisualData::Apply() const {
  if (VisualController* visuals = StaticHelper::visualController) visuals->ApplyBallVisual(this);
}

BallVisualDataPtr BallVisualData::FromJson(const std::string& name, const nlohmann::json& data) {
  // A new member needs its key in this list as well as a Member call below.
  VisualAssetFile::RejectUnknown(data, {"texture", "mesh", "material", "animatorLockedAxis"});
  auto skin = std::make_shared<BallVisualData>();
  skin->name = name;
  VisualAssetFile::Member(data, "texture", [&](const auto& v) {
    skin->texture = v.template get<engine::TexturePtr>();
  });
  VisualAssetFile::Member(data, "mesh",
                          [&](const auto& v) { skin->mesh = v.template get<engine::MeshPtr>(); });
  VisualAssetFile::Member(data, "material", [&](const auto& v) {
    skin->material = v.template get<engine::MaterialPtr>();
  });
  VisualAssetFile::Member(data, "animatorLockedAxis", [&](const auto& v) {
    skin->animatorLockedAxis = v.template get<bool>();
  });
  return skin;
}

BallVisualDataPtr BallVisualData::Load(const std::string& name) {
  return VisualAssetFile::Cached(
      Cache(), name, [&] { return Read(name); }, false);
}

BallVisualDataPtr BallVisualData::LoadOrThrow(const std::string& name) {
  return VisualAssetFile::Cached(
      Cache(), name, [&] { return Read(name); }, true);
}

}  // namespace game
