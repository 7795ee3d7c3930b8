#include "game/flow/CutPlan.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/flow/LevelRun.h"
#include "game/levels/Level.h"
#include "game/play/Link.h"
#include "game/play/Rope.h"
#include "game/play/gadgets/Balloon.h"

namespace game {
namespace {
// Game seconds a held finger adds to the play per real second (the swipe's slow motion).
constexpr float kSlowMotion = 0.2f;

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

// What one step of a plan touches: a rope or a balloon.
struct Touch {
  Rope* rope = nullptr;
  Balloon* balloon = nullptr;
};

// Plays the plan by cutting ropes and popping balloons directly; `beforeStep` sees what each
// step touches just before it does. A step on what is already gone does nothing.
template <class BeforeStep>
bool Play(const LevelTemplate& level, const CutPlan& plan, PlanGoal goal, BeforeStep beforeStep) {
  LevelRun run(level);
  if (!run.built()) return false;
  run.Settle();
  std::vector<engine::Ref<Rope>> ropes = Refs(run.CuttableRopes());
  std::vector<engine::Ref<Balloon>> balloons = Refs(run.Balloons());
  const float start = run.seconds();
  for (size_t k = 0; k < plan.steps.size(); ++k) {
    const CutPlan::Step& step = plan.steps[k];
    while (run.seconds() - start + 1e-4f < step.at && !run.level().IsFinished()) run.Frame();
    const bool cut = step.kind == CutPlan::Kind::Cut;
    const size_t count = cut ? ropes.size() : balloons.size();
    if (step.index < 0 || step.index >= static_cast<int>(count)) return false;
    if (cut) {
      engine::Ref<Rope>& rope = ropes[static_cast<size_t>(step.index)];
      if (!rope || !rope->end || rope->links.empty() || rope->isDisappearing) continue;
      if (!beforeStep(run, Touch{rope.get(), nullptr}, k)) return false;
      run.Cut(*rope);
    } else {
      engine::Ref<Balloon>& balloon = balloons[static_cast<size_t>(step.index)];
      if (!balloon || balloon->popped) continue;
      if (!beforeStep(run, Touch{nullptr, balloon.get()}, k)) return false;
      run.Pop(*balloon);
    }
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
  return Play(level, plan, goal, [](LevelRun&, const Touch&, size_t) { return true; });
}

bool CutPlanPlayer::ToSolution(const LevelTemplate& level, const CutPlan& plan,
                               std::vector<engine::InputAction>& solution, std::string& problem,
                               PlanGoal goal) {
  solution.clear();
  const float held = SWIPE_SECONDS + LevelRun::FRAME_SECONDS;
  const bool won = Play(level, plan, goal, [&](LevelRun& run, const Touch& touch, size_t k) {
    engine::InputAction swipe;
    swipe.kind = engine::InputAction::Kind::Swipe;
    swipe.space = engine::InputAction::Space::World;
    swipe.duration = SWIPE_SECONDS;
    const bool crossed = touch.rope ? SwipeAcross(run, *touch.rope, swipe.from, swipe.to)
                                    : SwipeAcross(run, *touch.balloon, swipe.from, swipe.to);
    if (!crossed) {
      problem = std::string(touch.rope ? "rope " : "balloon ") +
                std::to_string(plan.steps[k].index) + " cannot be crossed alone";
      return false;
    }
    // Earlier swipes ran in slow motion, so real time runs ahead of the play by their hold.
    swipe.at =
        plan.steps[k].at - held * kSlowMotion + static_cast<float>(k) * held * (1 - kSlowMotion);
    if (!solution.empty() && swipe.at < solution.back().at + held + LevelRun::FRAME_SECONDS) {
      problem = "steps too close together for one finger";
      return false;
    }
    // Two decimals are what an author writes; the replay below proves the rounded swipes.
    auto round = [](float v) { return std::round(v * 100) / 100; };
    swipe.at = round(swipe.at);
    swipe.from = {round(swipe.from.x), round(swipe.from.y)};
    swipe.to = {round(swipe.to.x), round(swipe.to.y)};
    solution.push_back(swipe);
    return true;
  });
  if (!problem.empty()) return false;
  if (!won) {
    problem = "the plan does not win";
    return false;
  }
  LevelRun replay(level);
  replay.Settle();
  replay.Play(solution);
  replay.RunOut(SETTLE_SECONDS, true);
  if (!Reached(replay, goal)) problem = "its swipes do not win the way the plan does";
  return problem.empty();
}

}  // namespace game
