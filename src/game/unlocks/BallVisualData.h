#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "game/unlocks/VisualData.h"

namespace game {

// A ball skin: a main texture, and optionally a mesh and a material that replace the ball's.
//   data/skins/balls/ball_cherry.json:
//   { "texture": "textures/balls/cherry.json", "mesh": null, "material": null,
//     "animatorLockedAxis": false }
class BallVisualData : public VisualData {
 public:
  static constexpr const char* FOLDER = "skins/balls/";

  engine::TexturePtr texture;
  engine::MeshPtr mesh;
  engine::MaterialPtr material;
  // The pattern turns about the forward axis instead of the up axis in spinning displays.
  bool animatorLockedAxis = false;

  // Dresses every ball of the level in this skin (through the registry's visual controller).
  void Apply() const;

  // The skin of that asset name, loaded once; nullptr (and one logged error) when it is
  // missing or malformed.
  static std::shared_ptr<BallVisualData> Load(const std::string& name);
  // As Load, but throws std::invalid_argument with the reason.
  static std::shared_ptr<BallVisualData> LoadOrThrow(const std::string& name);
  static std::shared_ptr<BallVisualData> FromJson(const std::string& name,
                                                  const nlohmann::json& data);
};

using BallVisualDataPtr = std::shared_ptr<BallVisualData>;

}  // namespace game

// A ball skin field in data is its asset name (or null).
template <>
struct nlohmann::adl_serializer<game::BallVisualDataPtr> {
  template <class BasicJson>
  static void to_json(BasicJson& j, const game::BallVisualDataPtr& v) {
    if (v)
      j = v->name;
    else
      j = nullptr;
  }
  template <class BasicJson>
  static void from_json(const BasicJson& j, game::BallVisualDataPtr& v) {
    v = j.is_null() ? nullptr : game::BallVisualData::LoadOrThrow(j.template get<std::string>());
  }
};
