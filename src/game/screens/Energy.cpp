/*
 * Supplies the flight target and landing credit for an energy piece.
 */
#include "game/screens/Energy.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/audio/Audio.h"
#include "game/audio/SoundEffect.h"
#include "game/services/StaticHelper.h"
#include "game/economy/EnergyController.h"

namespace game {

SNIP_REGISTER_COMPONENT(Energy);

engine::Vector3 Energy::FlightTarget() const {
  // The target is halfway across and 90% up the view; without a camera, the piece's own position.
  return cam ? cam->ViewportToWorldPoint({0.5f, 0.9f, flyCamZDistance}) : transform()->position();
}

void Energy::CreditArrival() {
  // A set callback replaces the direct credit, so the units are not added twice.
  if (OnReachUI) {
    OnReachUI(rewardAmount);
  } else if (EnergyController* energy = StaticHelper::energyController) {
    energy->AddEnergy(rewardAmount);
  }
  Audio* audio = StaticHelper::audio;
  if (audio && audio->energyCounter) audio->energyCounter->Play();
}

}  // namespace game
