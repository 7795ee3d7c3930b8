#pragma once
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/EnergyController.h"
#include "game/ui/UIHeader.h"

namespace game {

// Energy as current over maximum with a fill bar. While shown it recomputes the time refill
// once a second and floats a change label when a unit is spent. Shown and hidden directly by
// the screens that use it.
class EnergyHeader : public UIHeader {
 public:
  engine::Ref<engine::GameObject> pEnergyFloat;
  engine::Ref<engine::GameObject> headerFull;
  engine::Ref<engine::Text> energyFillLabel;
  engine::Ref<engine::Image> energyFill;
  engine::Ref<engine::RectTransform> energyFloatSpawnLocation;
  int lastEnergy = -1;
  bool energyEnabled = true;
  float timer = 0;

  void describe(engine::FieldVisitor& v) override;
  void OnSetup() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationFocus(bool focus) override;
  void Show(bool withAnimation, bool popover) override;
  void ShowAnimation(bool withAnimation) override;
  void HideAnimation(bool withAnimation) override;

  void InitView(const EnergyController::Data& data, const EnergyController::Config& config);
  void UpdateLastEnergy(const EnergyController::Data& data);
  void OnTimerTick();

 private:
  void OnEnergyChanged();
  void SpawnFloat(int amount);
  static bool IsPopupVisible();

  engine::Ref<EnergyController> subscribed_;
  engine::Event<>::Token changedToken_ = 0;
};

}  // namespace game
