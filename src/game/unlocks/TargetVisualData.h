#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "game/unlocks/VisualData.h"

namespace game {

// A can skin: the can's visual template, its label texture, crushed shapes and the material and
// texture of a knocked-over can, and the skin's two colours.
//   data/skins/cans/can_cola.json:
//   { "visualTemplate": "skins/cans/can_visual.json", "texture": "textures/cans/cola.json",
//     "crushedMaterial": "presets/materials/can_crushed.json",
//     "crushedTexture": "textures/cans/cola_crushed.json",
//     "collidedMeshes": ["presets/meshes/can_crushed_1.json"],
//     "ColorA": "#e63946", "ColorB": "#a4161a" }
class TargetVisualData : public VisualData {
 public:
  static constexpr const char* FOLDER = "skins/cans/";

  // Prefab asset of the can's visual object (a mesh filter and renderer at its root).
  std::string visualTemplate;
  engine::MaterialPtr crushedMaterial;
  std::vector<engine::MeshPtr> collidedMeshes;
  engine::TexturePtr texture;
  engine::TexturePtr crushedTexture;
  engine::Color ColorA{1, 0.8392f, 0.2313f, 1};
  engine::Color ColorB{1, 0.5921f, 0.1882f, 1};

  // Rebuilds every can's visual in this skin (through the registry's visual controller).
  void Apply() const;

  static std::shared_ptr<TargetVisualData> Load(const std::string& name);
  static std::shared_ptr<TargetVisualData> LoadOrThrow(const std::string& name);
  static std::shared_ptr<TargetVisualData> FromJson(const std::string& name,
                                                    const nlohmann::json& data);
};

using TargetVisualDataPtr = std::shared_ptr<TargetVisualData>;

}  // namespace game

// A can skin field in data is its asset name (or null).
template <>
struct nlohmann::adl_serializer<game::TargetVisualDataPtr> {
  template <class BasicJson>
  static void to_json(BasicJson& j, const game::TargetVisualDataPtr& v) {
    if (v)
      j = v->name;
    else
      j = nullptr;
  }
  template <class BasicJson>
  static void from_json(const BasicJson& j, game::TargetVisualDataPtr& v) {
    v = j.is_null() ? nullptr : game::TargetVisualData::LoadOrThrow(j.template get<std::string>());
  }
};
