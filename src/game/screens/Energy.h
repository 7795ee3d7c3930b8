#pragma once
#include "game/screens/Gem.h"

namespace game {

// A fly-in energy piece: flies like a gem, to the top centre of the screen, and credits its
// units to the energy controller as it lands.
class Energy : public Gem {
 protected:
  float SpawnPopSize() const override { return 2.5f; }
  engine::Vector3 FlightTarget() const override;
  void CreditArrival() override;
};

}  // namespace game
