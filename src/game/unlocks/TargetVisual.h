#pragma once
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class TargetVisualData;

// Builds a can's visual object from a can skin (as a child of this object, the can's visual
// holder), and shows the crushed shape and material when the can is knocked about.
class TargetVisual : public engine::Component {
 public:
  engine::Ref<engine::MeshFilter> meshFilter;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  std::vector<engine::MeshPtr> collidedMeshes;
  engine::MaterialPtr crushedMaterial;
  engine::Ref<engine::GameObject> visual;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;

  // Nothing happens for no skin.
  void ApplyVisualData(const TargetVisualData* data);
  // Shows one of the skin's crushed shapes, picked at random; none listed: no change.
  void Crush();
  void ApplyDestroyedMaterial();
};

}  // namespace game
