#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class VisualController;

// A scalable box platform built of corner pieces, edge pieces and a textured middle. The middle's
// texture keeps a fixed world orientation and density however the box is turned and stretched,
// and follows the visual theme.
class BoxScaler : public engine::Component {
 public:
  static constexpr float TIP_LENGTH = 0.08f;
  // The most of the box's width or height one corner may take.
  static constexpr float MAX_TIP_SHARE = 1.f / 3.f;

  // Corners clockwise from the top left, each authored as a top-left corner turned by -90
  // degrees per step; edges clockwise from the top (top, right, bottom, left).
  std::vector<engine::Ref<engine::Transform>> tips;
  std::vector<engine::Ref<engine::Transform>> sides;
  engine::Ref<engine::Transform> center;
  engine::Ref<engine::MeshRenderer> centerMR;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  void VisualController_OnVisualApplied() { ApplyShaderProperties(); }
  // Rotation and tiling of the middle's texture from the box's rotation and scale.
  void ApplyShaderProperties();
  // Places and scales the pieces for the box's current scale (also done when it wakes).
  void Layout();

 private:
  engine::MaterialPtr themeMaterial_;  // the shared obstacle material the middle copies
  engine::Ref<VisualController> subscribed_;
  engine::Event<>::Token token_ = 0;
};

}  // namespace game
