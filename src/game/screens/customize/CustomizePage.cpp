/*
 * Lays out the cells of one unlock page and runs the roulette that ends on a newly bought skin.
 * SetData reuses the cells while their number fits and otherwise rebuilds them.
 * PlayUnlockAnimation settles the target first, reports it through onStart, schedules the
 * highlight jumps in advance and calls onDone after the last one. With fewer than two locked cells
 * there is no roulette, and onDone runs before the method returns.
 */
#include "game/screens/customize/CustomizePage.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/audio/Audio.h"
#include "game/audio/SoundEffect.h"
#include "game/services/StaticHelper.h"
#include "engine/math/GameRandom.h"
#include "game/unlocks/SmartRandomizer.h"

namespace game {

SNIP_REGISTER_COMPONENT(CustomizePage);

using State = CustomizeCell::State;

void CustomizePage::describe(engine::FieldVisitor& v) {
  v.field("pCustomizeCell", pCustomizeCell);
  v.field("columns", columns);
  v.field("cellStep", cellStep);
}

void CustomizePage::SetData(const UnlockPage& page) {
  // Reused cells can compare their old and new lock state; recreated ones would miss the moment of
  // unlocking.
  if (cells.size() == page.visuals.size()) {
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i]) cells[i]->SetData(page.visuals[i]);
  } else {
    CreateCells(page);
  }
  // Keeps the address and not a copy, so the UnlockPage has to stay in place until the next
  // SetData.
  data = &page;
}

void CustomizePage::CreateCells(const UnlockPage& page) {
  for (const auto& cell : cells)
    if (cell) engine::Destroy(cell->gameObject());
  cells.clear();
  if (!pCustomizeCell) return;
  // At least 1, as it is a divisor below. The row count rounds up: 10 skins in 3 columns give (10
  // + 2) / 3 = 4 rows.
  const int perRow = std::max(1, columns);
  const int rows = (static_cast<int>(page.visuals.size()) + perRow - 1) / perRow;
  for (size_t i = 0; i < page.visuals.size(); ++i) {
    engine::GameObject* made = world().Instantiate(pCustomizeCell->gameObject(), transform());
    auto* cell = made ? made->GetComponent<CustomizeCell>() : nullptr;
    if (!cell) continue;
    if (page.visuals[i]) made->name = "Cell_" + page.visuals[i]->name;
    made->SetActive(true);
    // The grid is centred on the page: with 3 columns x is -1, 0 and 1 times cellStep.x, and with
    // 3 rows y runs from 1 down to -1 times cellStep.y.
    const int column = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
    if (auto* rect = made->GetComponent<engine::RectTransform>())
      rect->setAnchoredPosition({(static_cast<float>(column) - (perRow - 1) / 2.f) * cellStep.x,
                                 ((rows - 1) / 2.f - static_cast<float>(row)) * cellStep.y});
    cell->SetData(page.visuals[i]);
    cells.emplace_back(cell);
  }
}

// Slows the jumps down along a cosine. For 10 steps, step 0 lasts about 0.054 s, step 4 about
// 0.138 s and step 9 the full 0.35 s. The value of steps must be above zero.
float CustomizePage::StepInterval(int step, int steps) {
  return 0.05f + 0.30f * (1 - std::cos(engine::Mathf::PI / 2 * static_cast<float>(step + 1) /
                                        static_cast<float>(steps)));
}

void CustomizePage::PlayUnlockAnimation(std::string unlockId, UnlockCallback onDone,
                                        UnlockCallback onStart) {
  // Collected before onStart runs, because that callback may change what is unlocked.
  std::vector<engine::Ref<CustomizeCell>> lockedCells;
  for (const auto& cell : cells)
    if (cell && cell->locked) lockedCells.push_back(cell);

  auto nameOf = [](const engine::Ref<CustomizeCell>& cell) {
    return cell && cell->data ? cell->data->name : std::string();
  };
  int target = -1;
  if (!lockedCells.empty() && unlockId.empty()) {
    target = GameRandom::Range(0, static_cast<int>(lockedCells.size()));
    unlockId = nameOf(lockedCells[target]);
  } else {
    for (size_t i = 0; i < lockedCells.size() && target < 0; ++i)
      if (nameOf(lockedCells[i]) == unlockId) target = static_cast<int>(i);
  }
  if (onStart) onStart(unlockId);
  if (lockedCells.empty()) {
    if (onDone) onDone("");
    return;
  }
  if (lockedCells.size() == 1) {
    if (onDone) onDone(unlockId);
    return;
  }
  SmartRandomizer<engine::Ref<CustomizeCell>> randomizer(lockedCells);

  // The worn cell stops showing as worn while the highlight runs.
  for (const auto& cell : cells)
    if (cell && !cell->locked) cell->SetState(State::DEFAULT);

  const int steps = GameRandom::Range(MIN_STEPS, MAX_STEPS + 1);
  float delay = 0;
  // The counter grows only when a jump has been scheduled, so a rejected draw is repeated for the
  // same step.
  for (int c = 0; c < steps;) {
    const float interval = StepInterval(c, steps);
    const bool last = c + 1 == steps;
    engine::Ref<CustomizeCell> cell = randomizer.GetRandomItem();
    if (last) cell = randomizer.GetItemByIterator(target);
    // The target never lights up just before the final jump onto it.
    if (c + 2 == steps && nameOf(cell) == unlockId) continue;
    if (!cell || !cell->locked) continue;
    auto jump = engine::tween::Sequence();
    // Each jump is a sequence of its own that first waits out the intervals of the jumps before
    // it.
    jump->AppendInterval(delay);
    jump->AppendCallback([cell] {
      if (!cell) return;
      cell->SetState(State::HIGHLIGHTED);
      if (Audio* audio = StaticHelper::audio; audio && audio->customizeRandomBleep)
        audio->customizeRandomBleep->Play();
    });
    jump->AppendInterval(interval);
    // The last cell is not set back to LOCKED, so the highlight rests on the target.
    if (!last)
      jump->AppendCallback([cell] {
        if (cell) cell->SetState(State::LOCKED);
      });
    jump->SetTarget(this)->SetLink(lifetime());
    delay += interval;
    ++c;
  }
  engine::tween::DelayedCall(
      delay + DONE_DELAY, [onDone, unlockId] { if (onDone) onDone(unlockId); }, true)
      ->SetTarget(this);
}

}  // namespace game
