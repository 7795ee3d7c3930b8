#include "game/play/BoxScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "game/services/StaticHelper.h"
#include "game/unlocks/VisualController.h"

namespace game {

SNIP_REGISTER_COMPONENT(BoxScaler);

void BoxScaler::describe(engine::FieldVisitor& v) {
  v.field("tips", tips);
  v.field("sides", sides);
  v.field("center", center);
  v.field("centerMR", centerMR);
}

void BoxScaler::Awake() {
  if (centerMR) themeMaterial_ = centerMR->sharedMaterial();
  VisualController* visuals = StaticHelper::visualController;
  if (!visuals) visuals = world().FindObjectOfType<VisualController>();
  if (visuals) {
    subscribed_ = visuals;
    token_ = visuals->OnVisualApplied.Add([this] { VisualController_OnVisualApplied(); });
  }
  // Prefabs have no editor to lay the pieces out in, so they follow the loaded scale here.
  Layout();
  ApplyShaderProperties();
}

void BoxScaler::OnDestroy() {
  if (subscribed_) subscribed_->OnVisualApplied.Remove(token_);
  subscribed_.reset();
}

void BoxScaler::ApplyShaderProperties() {
  if (!centerMR) return;
  engine::MaterialPtr material = centerMR->material();
  if (!material) return;
  // The middle has its own copy (its rotation and tiling are its own); the theme's current
  // texture comes from the shared obstacle material it was made from.
  if (themeMaterial_ && themeMaterial_ != material) material->CopyPropertiesFrom(*themeMaterial_);
  float z = transform()->localEulerAngles().z;
  engine::Vector3 scale = transform()->localScale();
  material->SetMatrix("_TextureRotation",
                      engine::Matrix4x4::Rotate(engine::Quaternion::Euler(0, 0, -z)));
  material->setMainTextureScale({scale.x, scale.y});
  material->SetFloat("_Rotation", -z);
}

void BoxScaler::Layout() {
  engine::Vector3 scale = transform()->localScale();
  // A box shorter than two corners keeps a third of itself for the middle instead of turning
  // its pieces inside out.
  float fx = scale.x != 0 ? std::min(TIP_LENGTH / std::abs(scale.x), MAX_TIP_SHARE) : 0.f;
  float fy = scale.y != 0 ? std::min(TIP_LENGTH / std::abs(scale.y), MAX_TIP_SHARE) : 0.f;
  const engine::Vector2 cornerSigns[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  for (size_t i = 0; i < tips.size() && i < 4; ++i) {
    if (!tips[i]) continue;
    bool swapped = i % 2 == 1;
    tips[i]->setLocalScale({swapped ? fy : fx, swapped ? fx : fy, 1});
    tips[i]->setLocalPosition(
        {cornerSigns[i].x * (0.5f - fx * 0.5f), cornerSigns[i].y * (0.5f - fy * 0.5f), 0});
    tips[i]->setLocalEulerAngles({0, 0, -90.f * static_cast<float>(i)});
  }
  const engine::Vector2 sideCenters[4] = {{0, 0.5f}, {0.5f, 0}, {0, -0.5f}, {-0.5f, 0}};
  for (size_t i = 0; i < sides.size() && i < 4; ++i) {
    if (!sides[i]) continue;
    bool alongX = i % 2 == 0;
    float along = alongX ? 1 - 2 * fx : 1 - 2 * fy;
    float across = alongX ? fy : fx;
    sides[i]->setLocalScale({along, across, 1});
    sides[i]->setLocalPosition({sideCenters[i].x * (1 - fx), sideCenters[i].y * (1 - fy), 0});
    sides[i]->setLocalEulerAngles({0, 0, -90.f * static_cast<float>(i)});
  }
  if (center) center->setLocalScale({1 - 2 * fx, 1 - 2 * fy, 1});
}

}  // namespace game
