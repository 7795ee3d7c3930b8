#include "game/play/RopeRecoil.h"

#include <algorithm>
#include <cmath>

namespace game {

float RopeRecoil::Share(float seconds) {
  if (seconds <= 0 || seconds >= SETTLE_SECONDS) return 0;
  // A struck spring damped just enough not to swing back past its rest: t e^(1 - t) peaks at 1.
  const float t = seconds / PEAK_SECONDS;
  return t * std::exp(1 - t);
}

void RopeRecoil::PullBack(std::vector<engine::Vector3>& points, size_t count, End end,
                          float share) {
  count = std::min(count, points.size());
  if (count < 2 || share <= 0) return;
  // Walked from the free end.
  auto at = [&](size_t k) -> engine::Vector3& {
    return points[end == End::First ? k : count - 1 - k];
  };
  std::vector<engine::Vector3> line(count);
  std::vector<float> along(count, 0.f);
  for (size_t k = 0; k < count; ++k) {
    line[k] = at(k);
    if (k > 0) along[k] = along[k - 1] + engine::Vector3::Distance(line[k - 1], line[k]);
  }
  const float length = along.back();
  if (length <= 0) return;
  const float pull = share * std::min(PULL_LENGTH, MAX_PULL_SHARE * length);
  size_t segment = 0;
  for (size_t k = 0; k < count; ++k) {
    // Written so that the far end comes out exactly where it was.
    const float target = along[k] + pull * (1 - along[k] / length);
    while (segment + 2 < count && along[segment + 1] < target) ++segment;
    const float span = along[segment + 1] - along[segment];
    const float t = span > 0 ? std::clamp((target - along[segment]) / span, 0.f, 1.f) : 0.f;
    at(k) = t < 1 ? engine::Vector3::Lerp(line[segment], line[segment + 1], t) : line[segment + 1];
  }
}

void RopeRecoil::Snap(End end) { elapsed_[static_cast<size_t>(end)] = 0; }

void RopeRecoil::Advance(float seconds) {
  for (float& elapsed : elapsed_) elapsed = std::min(elapsed + seconds, SETTLE_SECONDS);
}

void RopeRecoil::Apply(std::vector<engine::Vector3>& points, size_t count) const {
  for (End end : {End::First, End::Last})
    PullBack(points, count, end, Share(elapsed_[static_cast<size_t>(end)]));
}

}  // namespace game
