/*
 * Waits for a visual to be applied and then gives the renderer's material one of the listed
 * textures. Awake only subscribes and picks nothing itself.
 */
#include "game/play/RandomizeTexture.h"

#include "engine/math/EnumerableExtension.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "game/services/StaticHelper.h"
#include "game/unlocks/VisualController.h"

namespace game {

SNIP_REGISTER_COMPONENT(RandomizeTexture);

void RandomizeTexture::describe(engine::FieldVisitor& v) { v.field("textures", textures); }

void RandomizeTexture::Awake() {
  VisualController* visuals = StaticHelper::visualController;
  // The scene search covers a helper that has no controller set; with neither, there is no
  // subscription.
  if (!visuals) visuals = world().FindObjectOfType<VisualController>();
  if (!visuals) return;
  subscribed_ = visuals;
  token_ = visuals->OnVisualApplied.Add([this] { Randomize(); });
}

void RandomizeTexture::OnDestroy() {
  // The callback captures a bare this, so it has to be removed from the same controller before
  // this object goes.
  if (subscribed_) subscribed_->OnVisualApplied.Remove(token_);
  subscribed_.reset();
}

void RandomizeTexture::Randomize() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer || textures.empty()) return;
  if (engine::MaterialPtr material = renderer->material())
    material->setMainTexture(EnumerableExtension::PickRandom(textures));
}

}  // namespace game
