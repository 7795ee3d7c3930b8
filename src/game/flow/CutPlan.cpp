#include "game/flow/CutPlan.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/input/Input.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/flow/LevelRun.h"
#include "game/levels/Level.h"
#include "game/play/Link.h"
#include "game/play/Rope.h"
#include "game/play/gadgets/Balloon.h"

namespace game {
namespace {

template <class T>
std::vector<engine::Ref<T>> Refs(const std::vector<T*>& objects) {
  return {objects.begin(), objects.end()};
}

engine::Vector2 PositionOf(const engine::Ref<Link>& link) {
  const engine::Vector3 p = link->transform()->position();
  return {p.x, p.y};
}

// A short swipe across the rope that crosses nothing else, tried from its middle link outward.
bool SwipeAcross(const LevelRun& run, const Rope& rope, engine::Vector2& from,
                 engine::Vector2& to) {
  const int count = static_cast<int>(rope.links.size());
  for (int offset = 0; offset < count; ++offset)
    for (int sign : {1, -1}) {
      const int i = count / 2 + sign * offset;
      if (i < 1 || i >= count - 1 || !rope.links[i - 1] || !rope.links[i + 1]) continue;
      const engine::Vector2 along = (PositionOf(rope.links[i + 1]) - PositionOf(rope.links[i - 1]));
      if (along.magnitude() < 1e-4f) continue;
      const engine::Vector2 d = along.normalized();
      const engine::Vector2 across{-d.y * CutPlanPlayer::SWIPE_HALF_LENGTH,
                                   d.x * CutPlanPlayer::SWIPE_HALF_LENGTH};
      const engine::Vector2 middle = PositionOf(rope.links[i]);
      const std::vector<const void*> crossed = run.CrossedBy(middle - across, middle + across);
      if (crossed.size() == 1 && crossed[0] == &rope) {
        from = middle - across;
        to = middle + across;
        return true;
      }
    }
  return false;
}

// A short swipe across the balloon that crosses nothing else, tried through its upper half
// first, away from the string below it.
bool SwipeAcross(const LevelRun& run, const Balloon& balloon, engine::Vector2& from,
                 engine::Vector2& to) {
  const engine::Vector3 centre = balloon.transform()->position();
  for (float rise : {0.1f, 0.f, 0.18f})
    for (float degrees : {0.f, 30.f, -30.f, 60.f, -60.f, 90.f}) {
      const float radians = degrees * 3.14159265f / 180;
      const engine::Vector2 half{std::cos(radians) * CutPlanPlayer::SWIPE_HALF_LENGTH,
                                 std::sin(radians) * CutPlanPlayer::SWIPE_HALF_LENGTH};
      const engine::Vector2 middle{centre.x, centre.y + rise};
      const std::vector<const void*> crossed = run.CrossedBy(middle - half, middle + half);
      if (crossed.size() == 1 && crossed[0] == balloon.gameObject()) {
        from = middle - half;
        to = middle + half;
        return true;
      }
    }
  return false;
}

// The swipe across only what the step touches, as the level stands now; false when none crosses
// it alone. A step on what is already gone gives no swipe and is skipped.
bool SwipeFor(const LevelRun& run, const CutPlan::Step& step, std::vector<engine::Ref<Rope>>& ropes,
              std::vector<engine::Ref<Balloon>>& balloons,
              std::optional<engine::InputAction>& swipe, std::string& problem) {
  swipe.reset();
  const bool cut = step.kind == CutPlan::Kind::Cut;
  const size_t count = cut ? ropes.size() : balloons.size();
  const std::string name = std::string(cut ? "rope " : "balloon ") + std::to_string(step.index);
  if (step.index < 0 || step.index >= static_cast<int>(count)) {
    problem = "the level has no " + name;
    return false;
  }
  engine::InputAction action;
  action.kind = engine::InputAction::Kind::Swipe;
  action.space = engine::InputAction::Space::World;
  action.duration = CutPlanPlayer::SWIPE_SECONDS;
  bool crossed = false;
  if (cut) {
    engine::Ref<Rope>& rope = ropes[static_cast<size_t>(step.index)];
    if (!rope || !rope->end || rope->links.empty() || rope->isDisappearing) return true;
    crossed = SwipeAcross(run, *rope, action.from, action.to);
  } else {
    engine::Ref<Balloon>& balloon = balloons[static_cast<size_t>(step.index)];
    if (!balloon || balloon->popped) return true;
    crossed = SwipeAcross(run, *balloon, action.from, action.to);
  }
  if (!crossed) {
    problem = name + " cannot be crossed alone";
    return false;
  }
  swipe = action;
  return true;
}

// Plays the plan through the game's input as a finger would, in slow motion while it is down:
// at each step's time a short swipe across only what the step touches, once the swipe before
// has lifted. `played` receives the swipes, timed from the start of the solution, as a script
// that plays them the same way. False when a step cannot be swiped or the level is not won.
bool Play(const LevelTemplate& level, const CutPlan& plan, PlanGoal goal,
          std::vector<engine::InputAction>& played, std::string& problem) {
  played.clear();
  LevelRun run(level);
  if (!run.built()) {
    problem = run.problem();
    return false;
  }
  run.Settle();
  engine::Input& input = run.world().service<engine::Input>();
  std::vector<engine::Ref<Rope>> ropes = Refs(run.CuttableRopes());
  std::vector<engine::Ref<Balloon>> balloons = Refs(run.Balloons());
  const float start = run.seconds();
  const double solutionStart = engine::Time::unscaledClock;
  // The finger goes down in the next frame; half a frame on, so rounded times still fall there.
  constexpr float kDownIn = LevelRun::FRAME_SECONDS / 2;
  for (const CutPlan::Step& step : plan.steps) {
    while ((run.seconds() - start + 1e-4f < step.at || !input.scriptFinished()) &&
           !run.level().IsFinished())
      run.Frame();
    if (run.level().IsFinished()) break;
    std::optional<engine::InputAction> swipe;
    if (!SwipeFor(run, step, ropes, balloons, swipe, problem)) return false;
    if (!swipe) continue;
    swipe->at = kDownIn;
    run.Play({*swipe});
    swipe->at = static_cast<float>(engine::Time::unscaledClock - solutionStart) + kDownIn;
    played.push_back(*swipe);
  }
  run.RunOut(CutPlanPlayer::SETTLE_SECONDS, true);
  return CutPlanPlayer::Reached(run, goal);
}
}  // namespace

std::string CutPlan::Describe() const {
  std::string text;
  for (const Step& step : steps) {
    char line[48];
    std::snprintf(line, sizeof line, "%s%s %d at %.2f s", text.empty() ? "" : ", ",
                  step.kind == Kind::Cut ? "rope" : "balloon", step.index, step.at);
    text += line;
  }
  return text.empty() ? "no cut" : text;
}

CutPlan::Step PlanTargets::StepAt(int target, float at) const {
  if (target < ropes) return {at, CutPlan::Kind::Cut, target};
  return {at, CutPlan::Kind::Pop, target - ropes};
}

PlanTargets CutPlanPlayer::CountTargets(const LevelTemplate& level) {
  LevelRun run(level);
  if (!run.built()) return {};
  run.Settle();
  return {static_cast<int>(run.CuttableRopes().size()), static_cast<int>(run.Balloons().size())};
}

bool CutPlanPlayer::Reached(const LevelRun& run, PlanGoal goal) {
  return run.Won() && (goal == PlanGoal::Win || run.KeyTaken());
}

bool CutPlanPlayer::Wins(const LevelTemplate& level, const CutPlan& plan, PlanGoal goal) {
  std::vector<engine::InputAction> played;
  std::string problem;
  return Play(level, plan, goal, played, problem);
}

bool CutPlanPlayer::ToSolution(const LevelTemplate& level, const CutPlan& plan,
                               std::vector<engine::InputAction>& solution, std::string& problem,
                               PlanGoal goal) {
  problem.clear();
  if (!Play(level, plan, goal, solution, problem)) {
    if (problem.empty()) problem = "the plan does not win";
    return false;
  }
  // Two decimals are what an author writes; the replay below proves the rounded swipes.
  auto round = [](float v) { return std::round(v * 100) / 100; };
  for (engine::InputAction& swipe : solution) {
    swipe.at = round(swipe.at);
    swipe.from = {round(swipe.from.x), round(swipe.from.y)};
    swipe.to = {round(swipe.to.x), round(swipe.to.y)};
  }
  LevelRun replay(level);
  replay.Settle();
  replay.Play(solution);
  replay.RunOut(SETTLE_SECONDS, true);
  if (!Reached(replay, goal)) problem = "its rounded swipes do not win the way the plan does";
  return problem.empty();
}

}  // namespace game
