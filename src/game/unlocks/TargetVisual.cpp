/*
 * Builds a can's visible object from the worn skin at start and later switches it to its crushed
 * look. ApplyVisualData replaces the child objects and stores the crushed meshes and material;
 * Crush and ApplyDestroyedMaterial work from that stored state and do nothing when a piece they
 * need is absent.
 */
#include "game/unlocks/TargetVisual.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "game/services/StaticHelper.h"
#include "engine/math/EnumerableExtension.h"
#include "game/unlocks/TargetVisualData.h"
#include "game/unlocks/UnlockController.h"

namespace game {

SNIP_REGISTER_COMPONENT(TargetVisual);

void TargetVisual::describe(engine::FieldVisitor& v) {
  v.field("meshFilter", meshFilter);
  v.field("meshRenderer", meshRenderer);
  v.field("collidedMeshes", collidedMeshes);
  v.field("visual", visual);
}

void TargetVisual::Start() {
  if (UnlockController* unlocks = StaticHelper::unlockController)
    ApplyVisualData(unlocks->GetSelected<TargetVisualData>().get());
}

void TargetVisual::ApplyVisualData(const TargetVisualData* data) {
  if (!data) return;
  // The loop walks a local vector, so it does not depend on the child list staying unchanged
  // during destruction.
  std::vector<engine::Transform*> children = transform()->children();
  for (engine::Transform* child : children) engine::Destroy(child->gameObject());
  // Cleared before the new visual is made, so a template that yields no object leaves these empty
  // and not tied to the old visual.
  meshFilter.reset();
  meshRenderer.reset();
  visual.reset();
  engine::GameObject* made =
      engine::Prefabs::Instantiate(world(), data->visualTemplate, transform());
  if (made) {
    visual = made;
    meshFilter = made->GetComponent<engine::MeshFilter>();
    meshRenderer = made->GetComponent<engine::MeshRenderer>();
  } else {
    engine::Log::Error("TargetVisual: the skin '" + data->name + "' has no usable visual template");
  }
  collidedMeshes = data->collidedMeshes;
  crushedMaterial.reset();
  if (data->crushedMaterial) {
    // Copied because the skin object is shared through its cache: setting the texture on the
    // skin's own material would alter it for its other users.
    crushedMaterial = std::make_shared<engine::Material>(*data->crushedMaterial);
    crushedMaterial->SetTexture("_MainTex", data->crushedTexture);
  }
  if (meshRenderer)
    if (engine::MaterialPtr own = meshRenderer->material())
      own->SetTexture("_MainTex", data->texture);
}

void TargetVisual::Crush() {
  if (collidedMeshes.empty() || !meshFilter) return;
  meshFilter->mesh = EnumerableExtension::PickRandom(collidedMeshes);
}

void TargetVisual::ApplyDestroyedMaterial() {
  if (crushedMaterial && meshRenderer) meshRenderer->setMaterial(crushedMaterial);
}

}  // namespace game
