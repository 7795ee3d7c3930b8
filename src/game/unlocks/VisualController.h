#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "game/unlocks/EnvironmentPreset.h"
#include "game/unlocks/VisualPreset.h"

namespace game {

class BallVisualData;
class TargetVisualData;

// Decides how the world looks: applies visual presets (background gradient, obstacle texture)
// and environment presets (obstacle line colours and textures) to shared materials, and
// re-dresses live balls and cans when a skin changes.
class VisualController : public engine::Component {
 public:
  static constexpr const char* DATA_KEY = "VISUAL_DATA";

  struct Data {
    int visualPresetId = 0;
    int environmentPresetId = 0;
    void describe(engine::FieldVisitor& v) {
      v.field("visualPresetId", visualPresetId);
      v.field("environmentPresetId", environmentPresetId);
    }
  };

  Data data;
  std::vector<VisualPresetPtr> visualPresets;
  std::vector<EnvironmentPresetPtr> environmentPresets;
  engine::MaterialPtr backgroundMat;
  engine::MaterialPtr obstaclesMat;
  engine::MaterialPtr environmentMaterial;
  engine::MaterialPtr obstacleMatStatic;
  engine::MaterialPtr obstacleMatStaticRB;
  engine::MaterialPtr movingObstacleMat;
  const VisualPreset* currentVisualPreset = nullptr;
  const EnvironmentPreset* currentEnvironmentPreset = nullptr;
  // Raised after every preset application.
  engine::Event<> OnVisualApplied;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

  void ApplyVisualPreset(const VisualPreset* preset);
  void ApplyEnvironmentPreset(const EnvironmentPreset* preset);
  void NextVisualPreset();
  void PreviousVisualPreset();
  void NextEnvironmentPreset();
  void PreviousEnvironmentPreset();
  void SaveData();
  // Dresses every live ball outside the interface in the skin.
  void ApplyBallVisual(const BallVisualData* skin);
  // Rebuilds the visual of every live can from the skin.
  void ApplyTargetVisual(const TargetVisualData* skin);
};

}  // namespace game
