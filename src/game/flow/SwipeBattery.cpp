/*
 * Looks for a trivial win by playing crude moves through the level simulation. FindWin first
 * settles a probe run to learn which objects each swipe from Swipes would cross, and keeps one
 * swipe for each distinct result. It then plays those one by one, each in a fresh LevelRun, tries
 * cutting everything last, and returns a description of the first win.
 */
#include "game/flow/SwipeBattery.h"

#include <cstdio>
#include <set>

#include "engine/input/InputScript.h"
#include "game/flow/LevelRun.h"
#include "game/levels/Level.h"
#include "game/play/Rope.h"
#include "game/play/gadgets/Balloon.h"

namespace game {
namespace {
constexpr float kLowest = 0.06f, kHighest = 0.94f, kHeightStep = 0.01f;
// Rise of the right end over the left, in viewport heights.
constexpr float kSlopes[] = {0.f, 0.05f, -0.05f, 0.12f, -0.12f, 0.25f, -0.25f, 0.4f, -0.4f};
constexpr float kSwipeSeconds = 0.05f;

std::string Describe(const SwipeBattery::Swipe& s) {
  char text[96];
  std::snprintf(text, sizeof text, "a straight swipe from (%.2f, %.2f) to (%.2f, %.2f)", s.from.x,
                s.from.y, s.to.x, s.to.y);
  return text;
}

bool WinsBySwipe(const LevelTemplate& level, const SwipeBattery::Swipe& swipe) {
  LevelRun run(level);
  run.Settle();
  engine::InputAction action;
  action.kind = engine::InputAction::Kind::Swipe;
  action.space = engine::InputAction::Space::Viewport;
  action.duration = kSwipeSeconds;
  action.from = swipe.from;
  action.to = swipe.to;
  run.Play({action});
  run.RunOut(SwipeBattery::SETTLE_SECONDS, true);
  return run.Won();
}

bool WinsByCuttingEverything(const LevelTemplate& level) {
  LevelRun run(level);
  run.Settle();
  for (Rope* rope : run.CuttableRopes()) run.Cut(*rope);
  for (Balloon* balloon : run.Balloons()) run.Pop(*balloon);
  run.RunOut(SwipeBattery::SETTLE_SECONDS, true);
  return run.Won();
}
}  // namespace

std::vector<SwipeBattery::Swipe> SwipeBattery::Swipes() {
  std::vector<Swipe> swipes;
  // Here y is the height at mid-screen and the slope is split between both ends: y 0.30 with slope
  // 0.4 runs from 0.10 to 0.50. At y 0.10 the left end would be at -0.10, off the screen, so that
  // swipe is dropped. The small tolerance in the loop's limit keeps the top height despite
  // rounding in the repeated additions.
  for (float slope : kSlopes)
    for (float y = kLowest; y <= kHighest + 1e-4f; y += kHeightStep) {
      const float left = y - slope / 2, right = y + slope / 2;
      if (left < 0 || left > 1 || right < 0 || right > 1) continue;
      swipes.push_back({{0, left}, {1, right}});
    }
  return swipes;
}

std::optional<std::string> SwipeBattery::FindWin(const LevelTemplate& level) {
  std::set<std::vector<const void*>> tried;
  std::vector<Swipe> toPlay;
  {
    // The probe only measures and is never cut. Its scope ends before the plays begin, and the
    // object pointers in the tried set are compared only while it is alive.
    LevelRun probe(level);
    if (!probe.built()) return std::nullopt;
    probe.Settle();
    for (const Swipe& swipe : Swipes()) {
      std::vector<const void*> crossed =
          probe.CrossedBy(probe.ViewportToLevel(swipe.from), probe.ViewportToLevel(swipe.to));
      // A swipe that crosses nothing changes nothing, and insert reports false for a set of
      // objects already seen, so neither is played.
      if (!crossed.empty() && tried.insert(crossed).second) toPlay.push_back(swipe);
    }
  }
  for (const Swipe& swipe : toPlay)
    if (WinsBySwipe(level, swipe)) return Describe(swipe);
  if (WinsByCuttingEverything(level)) return std::string("every rope cut at once");
  return std::nullopt;
}

}  // namespace game
