#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/screens/customize/CustomizeCell.h"
#include "game/unlocks/UnlockPage.h"

namespace game {

// One page of the customize screen: a cell per skin of an unlock page, laid out in rows. It
// runs the unlock roulette that jumps between the page's locked cells before a gem unlock.
class CustomizePage : public engine::Component {
 public:
  using UnlockCallback = std::function<void(const std::string&)>;
  static constexpr int MIN_STEPS = 25;
  static constexpr int MAX_STEPS = 30;
  // onDone follows the last jump's end by this much real time.
  static constexpr float DONE_DELAY = 0.25f;

  engine::Ref<CustomizeCell> pCustomizeCell;
  // Cell placement: `columns` per row, `cellStep` apart, the first row at the top.
  int columns = 3;
  engine::Vector2 cellStep{300, 300};
  const UnlockPage* data = nullptr;
  std::vector<engine::Ref<CustomizeCell>> cells;

  void describe(engine::FieldVisitor& v) override;

  // Refreshes the cells in place when their count matches, otherwise recreates them.
  void SetData(const UnlockPage& page);
  // The roulette for the skin named `unlockId` (a random locked one when empty): `onStart`
  // (may be empty) gets the id before anything shows, `onDone` once the roulette has ended.
  void PlayUnlockAnimation(std::string unlockId, UnlockCallback onDone,
                           const UnlockCallback& onStart);

  // How long jump `step` of `steps` stays highlighted: 0.05 s at first, 0.35 s at the end.
  static float StepInterval(int step, int steps);

 private:
  void CreateCells(const UnlockPage& page);
};

}  // namespace game
