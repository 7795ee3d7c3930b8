#pragma once
#include <map>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class BallVisualData;

// Dresses a ball (in a level or in the interface) in a ball skin. Balls wearing the same skin
// texture share one material.
class BallVisual : public engine::Component {
 public:
  // The rendering layer named "UI": balls shown by screens, dressed by their owners.
  static constexpr int UI_LAYER = 5;

  engine::Ref<engine::MeshRenderer> mr;
  engine::Ref<engine::MeshFilter> mf;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;

  // Nothing happens for no skin; a skin without mesh, material or texture leaves that part.
  void ApplyVisualData(const BallVisualData* data);

  static std::map<const engine::Texture*, engine::MaterialPtr>& textureMaterialCache();
  static void ClearMaterialCache();
};

}  // namespace game
