/*
 * Keeps the energy count and fill bar in step with the energy controller, and scales the header in
 * and out. Changes arrive through a subscription, while a one-second timer and regained focus ask
 * the controller to work out energy gained, except while the energy popup is visible. Each refresh
 * redraws from the controller's data; a separate remembered count decides whether a drop spawns a
 * floating label.
 */
#include "game/screens/EnergyHeader.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UITweens.h"
#include "game/services/OrlecConfigAccess.h"
#include "game/services/StaticHelper.h"
#include "game/screens/EnergyFloat.h"
#include "game/screens/EnergyPopup.h"
#include "game/ui/UIDirector.h"

namespace game {

SNIP_REGISTER_COMPONENT(EnergyHeader);

using engine::tween::Ease;

namespace {
constexpr float kPopDuration = 0.5f;
constexpr float kElasticAmplitude = 1;
constexpr float kElasticPeriod = 2.3f;
}  // namespace

void EnergyHeader::describe(engine::FieldVisitor& v) {
  v.field("pEnergyFloat", pEnergyFloat);
  v.field("headerFull", headerFull);
  v.field("energyFillLabel", energyFillLabel);
  v.field("energyFill", energyFill);
  v.field("energyFloatSpawnLocation", energyFloatSpawnLocation);
}

void EnergyHeader::OnSetup() {
  UIHeader::OnSetup();
  EnergyController* energy = StaticHelper::energyController;
  if (!energy) return;
  // The controller is remembered with its token so that OnDestroy unsubscribes from this same one,
  // even if the static pointer has changed by then.
  subscribed_ = energy;
  changedToken_ = energy->OnEnergyChanged.Add([this] { OnEnergyChanged(); });
}

void EnergyHeader::OnDestroy() {
  if (EnergyController* energy = subscribed_) energy->OnEnergyChanged.Remove(changedToken_);
}

void EnergyHeader::OnEnergyChanged() {
  EnergyController* energy = subscribed_;
  if (!energy) return;
  InitView(energy->data, energy->config);
  UpdateLastEnergy(energy->data);
}

void EnergyHeader::Update() {
  if (!energyEnabled) return;
  timer += engine::Time::deltaTime;
  if (timer < 1) return;
  // Subtracting 1 keeps the remainder: 0.98 plus a 0.05 frame ticks and leaves 0.03, so the ticks
  // do not drift. A long frame ticks once and leaves the rest for the following frames.
  timer -= 1;
  OnTimerTick();
}

void EnergyHeader::OnTimerTick() {
  EnergyController* energy = StaticHelper::energyController;
  if (energy && !IsPopupVisible()) energy->CalculateEnergyGained();
}

void EnergyHeader::OnApplicationFocus(bool focus) {
  EnergyController* energy = StaticHelper::energyController;
  if (!focus || !energy || IsPopupVisible()) return;
  energy->CalculateEnergyGained();
  InitView(energy->data, energy->config);
}

void EnergyHeader::Show(bool withAnimation, bool popover) {
  UIHeader::Show(withAnimation, popover);
  EnergyController* energy = StaticHelper::energyController;
  energyEnabled = energy && energy->config.energyEnabled;
  if (headerFull) headerFull->SetActive(energyEnabled);
  if (!energyEnabled) return;
  InitView(energy->data, energy->config);
  // A count of -1 means nothing to compare with, so energy spent while the header was away does
  // not spawn a label when it returns.
  lastEnergy = -1;
  UpdateLastEnergy(energy->data);
}

void EnergyHeader::InitView(const EnergyController::Data& data,
                            const EnergyController::Config& config) {
  if (energyFillLabel)
    energyFillLabel->text =
        std::to_string(data.energyCurrent) + "/" + std::to_string(config.energyMax);
  // A maximum of zero or less leaves the bar as it was and avoids dividing by zero. With 3 of 5
  // units the fill is 0.6.
  if (energyFill && config.energyMax > 0)
    energyFill->fillAmount =
        static_cast<float>(data.energyCurrent) / static_cast<float>(config.energyMax);
}

// Only a drop spawns a label: going from 5 to 4 passes -1, while a gain just updates the
// remembered count. While the header is hidden, the count is left alone.
void EnergyHeader::UpdateLastEnergy(const EnergyController::Data& data) {
  if (!IsVisible()) return;
  const int value = data.energyCurrent;
  if (lastEnergy >= 0 && value < lastEnergy && OrlecConfigAccess::IsEnergyNotificationEnabled())
    SpawnFloat(value - lastEnergy);
  lastEnergy = value;
}

void EnergyHeader::SpawnFloat(int amount) {
  if (!pEnergyFloat || !headerFull) return;
  engine::GameObject* label = world().Instantiate(pEnergyFloat.get(), headerFull->transform());
  if (!label) return;
  label->SetActive(true);
  if (energyFloatSpawnLocation) {
    // The marker's hierarchy is synchronised before its world position is read, so the label is
    // placed from its current layout.
    energyFloatSpawnLocation->SyncHierarchy();
    label->transform()->setPosition(energyFloatSpawnLocation->transform()->position());
  }
  if (auto* energyFloat = label->GetComponent<EnergyFloat>()) energyFloat->SetValue(amount);
}

// Any running scale tween is killed first, so an unfinished hide cannot go on shrinking the
// header. Without animation, or without headerFull, OnShowFinished runs before this returns;
// otherwise it waits for the tween.
void EnergyHeader::ShowAnimation(bool withAnimation) {
  if (!canvasGroup) return;
  StopFade();
  canvasGroup->alpha = 1;
  engine::Transform* full = headerFull ? headerFull->transform() : nullptr;
  if (full) engine::tween::Kill(full);
  if (!withAnimation || !full) {
    if (full) full->setLocalScale({1, 1, 1});
    OnShowFinished();
    return;
  }
  // The tween starts from whatever scale the header has now, so a show that interrupts a hide
  // grows from the size reached.
  engine::UITweens::Scale(full, 1, kPopDuration)
      ->SetEase(Ease::OutElastic, kElasticAmplitude, kElasticPeriod)
      ->SetUpdate(true)
      ->OnComplete([this] { OnShowFinished(); });
}

// Mirrors ShowAnimation, but alpha stays up until the shrink has ended; clearing it earlier would
// make the animation invisible. The immediate path restores full scale and hides by alpha alone.
void EnergyHeader::HideAnimation(bool withAnimation) {
  if (!canvasGroup) return;
  StopFade();
  engine::Transform* full = headerFull ? headerFull->transform() : nullptr;
  if (full) engine::tween::Kill(full);
  if (!withAnimation || !full) {
    if (full) full->setLocalScale({1, 1, 1});
    canvasGroup->alpha = 0;
    OnHideFinished();
    return;
  }
  engine::UITweens::Scale(full, 0, kPopDuration)
      ->SetEase(Ease::InElastic, kElasticAmplitude, kElasticPeriod)
      ->SetUpdate(true)
      ->OnComplete([this] {
        if (canvasGroup) canvasGroup->alpha = 0;
        OnHideFinished();
      });
}

// A missing director or popup counts as not visible, so energy calculation goes on.
bool EnergyHeader::IsPopupVisible() {
  UIDirector* director = StaticHelper::uiDirector;
  EnergyPopup* popup = director ? director->GetPopup<EnergyPopup>() : nullptr;
  return popup && popup->IsVisible();
}

}  // namespace game
