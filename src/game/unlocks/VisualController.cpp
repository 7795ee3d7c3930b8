/*
 * Applies the chosen presets to shared materials and dresses the balls and cans in the world.
 * Awake loads the saved indices and swaps the background material for the renderer's own copy;
 * Start then applies the presets, so it has to run after Awake to colour that copy. The Next and
 * Previous methods move an index in `data` and apply the preset found there. Those moves stay in
 * memory until SaveData is called.
 */
#include "game/unlocks/VisualController.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "game/levels/CameraController.h"
#include "game/unlocks/BallVisual.h"
#include "game/unlocks/TargetVisual.h"

namespace game {

SNIP_REGISTER_COMPONENT(VisualController);

namespace {
// Steps an index by `delta` with wrap-around; nothing to step without presets.
int Step(int index, int delta, size_t count) {
  // Signed, because comparing a negative index with a size_t would turn it into a huge number. One
  // correction is enough only while the index is in range and `delta` is no larger than the count:
  // with 5 presets, 4 + 1 gives 0 and 0 - 1 gives 4.
  int n = static_cast<int>(count);
  index += delta;
  if (index >= n) index -= n;
  if (index < 0) index += n;
  return index;
}
}  // namespace

void VisualController::describe(engine::FieldVisitor& v) {
  // Only the authored presets and materials are listed; `data` travels separately through
  // PersistentData.
  v.field("visualPresets", visualPresets);
  v.field("environmentPresets", environmentPresets);
  v.field("backgroundMat", backgroundMat);
  v.field("obstaclesMat", obstaclesMat);
  v.field("environmentMaterial", environmentMaterial);
  v.field("obstacleMatStatic", obstacleMatStatic);
  v.field("obstacleMatStaticRB", obstacleMatStaticRB);
  v.field("movingObstacleMat", movingObstacleMat);
}

void VisualController::Awake() {
  data = PersistentData::LoadJsonData<Data>(DATA_KEY);
  // The registered camera controller is preferred, and the world is searched only when none is
  // set. If the controller, the background object or its renderer is not found, backgroundMat
  // stays as authored.
  CameraController* cameras = StaticHelper::cameraController;
  if (!cameras) cameras = world().FindObjectOfType<CameraController>();
  if (!cameras) return;
  engine::Transform* background = cameras->transform()->Find("Camera/Background");
  auto* renderer =
      background ? background->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!renderer) return;
  // From here on the background's colours change on its own copy, not on the shared asset.
  if (backgroundMat) renderer->setSharedMaterial(backgroundMat);
  // Taken after setSharedMaterial so that the copy derives from the authored material. Without an
  // authored one, the renderer's current material is used.
  backgroundMat = renderer->material();
}

void VisualController::Start() {
  if (!visualPresets.empty()) {
    // A saved index from a longer preset list wraps into this one.
    int n = static_cast<int>(visualPresets.size());
    // The second step handles negative indices, for which % gives a negative result: with 5
    // presets, 7 becomes 2 and -1 becomes 4.
    data.visualPresetId = ((data.visualPresetId % n) + n) % n;
    ApplyVisualPreset(visualPresets[data.visualPresetId].get());
  }
  if (!environmentPresets.empty()) {
    currentEnvironmentPreset = environmentPresets.front().get();
    ApplyEnvironmentPreset(currentEnvironmentPreset);
    // The saved environment index is not restored: each start returns to the first preset. The
    // save writes all of `data`, so it also stores the wrapped visual index.
    data.environmentPresetId = 0;
    SaveData();
  }
}

void VisualController::ApplyVisualPreset(const VisualPreset* p) {
  if (!p) return;
  // Kept as a plain pointer without ownership, so the preset must outlive its use here.
  currentVisualPreset = p;
  if (backgroundMat) {
    backgroundMat->SetColor("_Color2", p->backgroundColorTop);
    backgroundMat->SetColor("_Color", p->backgroundColorBot);
  }
  // A preset without a texture leaves the current one in place, so the look can depend on the
  // preset applied before it.
  if (obstaclesMat && p->obstaclesTexture) obstaclesMat->setMainTexture(p->obstaclesTexture);
  OnVisualApplied();
}

void VisualController::ApplyEnvironmentPreset(const EnvironmentPreset* p) {
  if (!p) return;
  // Each material is optional: a missing one is skipped and the rest are still updated.
  if (obstacleMatStatic) {
    obstacleMatStatic->SetColor("_Color", p->obstacleLinesStaticA);
    obstacleMatStatic->SetColor("_Color2", p->obstacleLinesStaticB);
  }
  if (obstacleMatStaticRB) {
    obstacleMatStaticRB->SetColor("_Color", p->obstacleLinesRBA);
    obstacleMatStaticRB->SetColor("_Color2", p->obstacleLinesRBB);
  }
  if (environmentMaterial && p->environmentTexture)
    environmentMaterial->SetTexture("_MainTex", p->environmentTexture);
  if (movingObstacleMat && p->movingObstacleTexture)
    movingObstacleMat->SetTexture("_MainTex", p->movingObstacleTexture);
  OnVisualApplied();
}

void VisualController::NextVisualPreset() {
  if (visualPresets.empty()) return;
  data.visualPresetId = Step(data.visualPresetId, 1, visualPresets.size());
  // Apply goes through StaticHelper::visualController, which calls ApplyVisualPreset on the
  // controller registered there.
  visualPresets[data.visualPresetId]->Apply();
}

void VisualController::PreviousVisualPreset() {
  if (visualPresets.empty()) return;
  data.visualPresetId = Step(data.visualPresetId, -1, visualPresets.size());
  visualPresets[data.visualPresetId]->Apply();
}

void VisualController::NextEnvironmentPreset() {
  if (environmentPresets.empty()) return;
  // Start sets this index to 0, which is valid for any non-empty list. With a single preset the
  // step wraps back to 0.
  data.environmentPresetId = Step(data.environmentPresetId, 1, environmentPresets.size());
  environmentPresets[data.environmentPresetId]->Apply();
}

void VisualController::PreviousEnvironmentPreset() {
  if (environmentPresets.empty()) return;
  data.environmentPresetId = Step(data.environmentPresetId, -1, environmentPresets.size());
  environmentPresets[data.environmentPresetId]->Apply();
}

// Writes under the same key that Awake reads.
void VisualController::SaveData() { PersistentData::SaveJsonData(data, DATA_KEY); }

void VisualController::ApplyBallVisual(const BallVisualData* skin) {
  // Cleared once, ahead of the first ball, and not again between balls.
  BallVisual::ClearMaterialCache();
  for (BallVisual* ball : world().FindObjectsOfType<BallVisual>())
    if (ball->isActiveAndEnabled() && ball->gameObject()->layer() != BallVisual::UI_LAYER)
      ball->ApplyVisualData(skin);
}

void VisualController::ApplyTargetVisual(const TargetVisualData* skin) {
  // Unlike balls, cans are not filtered by layer.
  for (TargetVisual* can : world().FindObjectsOfType<TargetVisual>())
    if (can->isActiveAndEnabled()) can->ApplyVisualData(skin);
}

}  // namespace game
