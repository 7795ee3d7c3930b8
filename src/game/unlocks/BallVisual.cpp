/*
 * On waking, a ball outside the UI layer asks the unlock controller for the worn skin and puts its
 * mesh and material on the renderer. A skin with a texture then goes through a static cache
 * holding one material per texture, so balls in that skin draw with the same instance.
 */
#include "game/unlocks/BallVisual.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/services/StaticHelper.h"
#include "game/unlocks/BallVisualData.h"
#include "game/unlocks/UnlockController.h"

namespace game {

SNIP_REGISTER_COMPONENT(BallVisual);

void BallVisual::describe(engine::FieldVisitor& v) {
  v.field("mr", mr);
  v.field("mf", mf);
}

std::map<const engine::Texture*, engine::MaterialPtr>& BallVisual::textureMaterialCache() {
  static std::map<const engine::Texture*, engine::MaterialPtr> cache;
  return cache;
}

void BallVisual::ClearMaterialCache() { textureMaterialCache().clear(); }

void BallVisual::Awake() {
  if (gameObject()->layer() == UI_LAYER) return;
  if (UnlockController* unlocks = StaticHelper::unlockController)
    ApplyVisualData(unlocks->GetSelected<BallVisualData>().get());
}

void BallVisual::ApplyVisualData(const BallVisualData* data) {
  if (!data) return;
  if (data->mesh && mf) mf->mesh = data->mesh;
  if (data->material && mr) mr->setSharedMaterial(data->material);
  if (!data->texture || !mr) return;
  auto& cache = textureMaterialCache();
  auto it = cache.find(data->texture.get());
  if (it == cache.end()) {
    // Copies the material the renderer holds now, after the skin's own material went in. The first
    // ball to use a texture thus decides the material for later ones, until the cache is cleared.
    engine::MaterialPtr current = mr->sharedMaterial();
    auto copy = current ? std::make_shared<engine::Material>(*current)
                        : std::make_shared<engine::Material>("Lit");
    copy->setMainTexture(data->texture);
    it = cache.emplace(data->texture.get(), copy).first;
  }
  mr->setSharedMaterial(it->second);
}

}  // namespace game
