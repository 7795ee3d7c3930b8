#include "game/flow/CutPlan.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/flow/LevelRun.h"
#include "game/levels/Level.h"
#include "game/play/Link.h"
#include "game/play/Rope.h"

namespace game {
namespace {
// Game seconds a held finger adds to the play per real second (the swipe's slow motion).
constexpr float kSlowMotion = 0.2f;

std::vector<engine::Ref<Rope>> RopesOf(LevelRun& run) {
  std::vector<engine::Ref<Rope>> ropes;
  for (Rope* rope : run.CuttableRopes()) ropes.emplace_back(rope);
  return ropes;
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

// Plays the plan by cutting ropes directly; `beforeCut` sees each rope just before it is cut.
template <class BeforeCut>
bool Play(const LevelTemplate& level, const CutPlan& plan, PlanGoal goal, BeforeCut beforeCut) {
  LevelRun run(level);
  if (!run.built()) return false;
  run.Settle();
  std::vector<engine::Ref<Rope>> ropes = RopesOf(run);
  const float start = run.seconds();
  for (size_t k = 0; k < plan.cuts.size(); ++k) {
    const CutPlan::Cut& cut = plan.cuts[k];
    while (run.seconds() - start + 1e-4f < cut.at && !run.level().IsFinished()) run.Frame();
    if (cut.rope < 0 || cut.rope >= static_cast<int>(ropes.size())) return false;
    engine::Ref<Rope>& rope = ropes[cut.rope];
    if (!rope || !rope->end || rope->links.empty()) continue;
    if (!beforeCut(run, *rope, k)) return false;
    run.Cut(*rope);
  }
  run.RunOut(CutPlanPlayer::SETTLE_SECONDS, true);
  return CutPlanPlayer::Reached(run, goal);
}
}  // namespace

std::string CutPlan::Describe() const {
  std::string text;
  for (const Cut& cut : cuts) {
    char step[48];
    std::snprintf(step, sizeof step, "%srope %d at %.2f s", text.empty() ? "" : ", ", cut.rope,
                  cut.at);
    text += step;
  }
  return text.empty() ? "no cut" : text;
}

int CutPlanPlayer::CountRopes(const LevelTemplate& level) {
  LevelRun run(level);
  if (!run.built()) return -1;
  run.Settle();
  return static_cast<int>(run.CuttableRopes().size());
}

bool CutPlanPlayer::Reached(const LevelRun& run, PlanGoal goal) {
  return run.Won() && (goal == PlanGoal::Win || run.KeyTaken());
}

bool CutPlanPlayer::Wins(const LevelTemplate& level, const CutPlan& plan, PlanGoal goal) {
  return Play(level, plan, goal, [](LevelRun&, Rope&, size_t) { return true; });
}

bool CutPlanPlayer::ToSolution(const LevelTemplate& level, const CutPlan& plan,
                               std::vector<engine::InputAction>& solution, std::string& problem,
                               PlanGoal goal) {
  solution.clear();
  const float held = SWIPE_SECONDS + LevelRun::FRAME_SECONDS;
  const bool won = Play(level, plan, goal, [&](LevelRun& run, Rope& rope, size_t k) {
    engine::InputAction swipe;
    swipe.kind = engine::InputAction::Kind::Swipe;
    swipe.space = engine::InputAction::Space::World;
    swipe.duration = SWIPE_SECONDS;
    if (!SwipeAcross(run, rope, swipe.from, swipe.to)) {
      problem = "rope " + std::to_string(plan.cuts[k].rope) + " cannot be crossed alone";
      return false;
    }
    // Earlier swipes ran in slow motion, so real time runs ahead of the play by their hold.
    swipe.at =
        plan.cuts[k].at - held * kSlowMotion + static_cast<float>(k) * held * (1 - kSlowMotion);
    if (!solution.empty() && swipe.at < solution.back().at + held + LevelRun::FRAME_SECONDS) {
      problem = "cuts too close together for one finger";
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
  if (!Reached(replay, goal)) problem = "its swipes do not win the way its cuts do";
  return problem.empty();
}

}  // namespace game
