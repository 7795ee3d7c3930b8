/*
 * Checks the short recoil that a cut rope shows: its curve over time, then the pull on a bare list
 * of points, then the drawn line in a running world. Share turns the seconds since the cut into a
 * factor from 0 to 1, and PullBack draws the free end of a line inward by that factor. The last
 * test cuts a real rope and compares the drawn points with the links, which the recoil must not
 * move.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PlayWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/play/Link.h"
#include "game/play/Rope.h"
#include "game/play/RopeRecoil.h"
#include "game/play/RopeRenderer.h"

namespace game {
namespace {

using End = RopeRecoil::End;
using engine::Vector3;

constexpr float FRAME = 1.f / 60.f;

// Distance of `p` from the polyline through `line`.
float OffLine(const std::vector<Vector3>& line, Vector3 p) {
  // Stays infinite for a line of fewer than two points, so an upper bound checked against it fails
  // instead of passing by accident.
  float nearest = INFINITY;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const Vector3 a = line[i], ab = line[i + 1] - line[i];
    // Clamping keeps the nearest point on the segment. With a = (0, 0), ab = (0, -0.5) and p = (0,
    // -0.7), t is 0.35 / 0.25 = 1.4, cut to 1, and the distance is 0.2 from the end. Neighbouring
    // points must differ, or this divides by zero.
    const float t = std::clamp(Vector3::Dot(p - a, ab) / ab.sqrMagnitude(), 0.f, 1.f);
    nearest = std::min(nearest, Vector3::Distance(p, a + ab * t));
  }
  return nearest;
}

TEST(RopeRecoilCurve, SnapsWithinAFrameAndSettlesToNothing) {
  EXPECT_EQ(RopeRecoil::Share(0), 0);
  EXPECT_GT(RopeRecoil::Share(FRAME), 0.5f) << "the first frame after the cut already shows it";
  EXPECT_FLOAT_EQ(RopeRecoil::Share(RopeRecoil::PEAK_SECONDS), 1);
  EXPECT_LT(RopeRecoil::Share(RopeRecoil::SETTLE_SECONDS - FRAME), 0.02f);
  EXPECT_EQ(RopeRecoil::Share(RopeRecoil::SETTLE_SECONDS), 0);
  EXPECT_EQ(RopeRecoil::Share(1), 0);
  // One rise and one fall, never past the peak: the end never jumps back and forth.
  float previous = 0;
  for (float t = 0.001f; t < RopeRecoil::SETTLE_SECONDS; t += 0.001f) {
    const float share = RopeRecoil::Share(t);
    EXPECT_LE(share, 1.f + 1e-6f);
    if (t < RopeRecoil::PEAK_SECONDS) {
      EXPECT_GT(share, previous) << t;
    } else if (t > RopeRecoil::PEAK_SECONDS + 0.001f) {
      // Samples less than a step past the peak are skipped, since the sample before them may still
      // lie on the rising side and be lower.
      EXPECT_LT(share, previous) << t;
    }
    previous = share;
  }
}

TEST(RopeRecoilPull, TheFreeEndMovesAlongTheLineAndTheOtherStays) {
  // A bent line of 2 units, and a stub of 0.25 whose pull is capped by its length.
  const std::vector<Vector3> bent{{0, 0, 0}, {0, -0.5f, 0}, {0, -1, 0}, {0.5f, -1, 0}, {1, -1, 0}};
  const std::vector<Vector3> stub{{0, 0, 0}, {0, -0.25f, 0}};
  struct Case {
    const std::vector<Vector3>* line;
    End end;
    float expectedPull;
  };
  for (const Case& c : {Case{&bent, End::Last, RopeRecoil::PULL_LENGTH},
                        Case{&bent, End::First, RopeRecoil::PULL_LENGTH},
                        Case{&stub, End::Last, 0.25f * RopeRecoil::MAX_PULL_SHARE}}) {
    SCOPED_TRACE(c.line->size());
    const std::vector<Vector3>& line = *c.line;
    std::vector<Vector3> pulled = line;
    RopeRecoil::PullBack(pulled, pulled.size(), c.end, 1);
    // For five points and End::Last, free is 4 and fixed is 0; for End::First they swap.
    const size_t free = c.end == End::First ? 0 : line.size() - 1;
    const size_t fixed = line.size() - 1 - free;
    EXPECT_EQ(pulled[fixed], line[fixed]);
    const Vector3 inward = line[free == 0 ? 1 : free - 1] - line[free];
    // This is the straight distance, which equals the length pulled along the line only while the
    // end stays short of the corner, 1 unit in from either end of the bent line.
    EXPECT_NEAR(Vector3::Distance(pulled[free], line[free]), c.expectedPull, 1e-5f);
    EXPECT_GT(Vector3::Dot(pulled[free] - line[free], inward), 0) << "toward the other end";
    for (const Vector3& p : pulled) EXPECT_LT(OffLine(line, p), 1e-5f);
    // The points keep their order along the line, closer together.
    for (size_t i = 0; i + 1 < pulled.size(); ++i)
      EXPECT_LT(Vector3::Distance(pulled[i], pulled[i + 1]),
                Vector3::Distance(line[i], line[i + 1]) + 1e-5f);
  }
  // Half the share pulls half as far; none leaves the line alone.
  std::vector<Vector3> half = bent, none = bent;
  RopeRecoil::PullBack(half, half.size(), End::Last, 0.5f);
  RopeRecoil::PullBack(none, none.size(), End::Last, 0);
  EXPECT_NEAR(Vector3::Distance(half.back(), bent.back()), RopeRecoil::PULL_LENGTH / 2, 1e-5f);
  EXPECT_EQ(none, bent);
}

// Body state and transform are kept side by side, so that a change to either one shows up in an
// exact comparison.
struct Pose {
  engine::Vector2 position, velocity;
  float rotation;
  Vector3 transform;
  bool operator==(const Pose&) const = default;
};

std::vector<Pose> Poses(const std::vector<engine::Ref<Link>>& links) {
  std::vector<Pose> poses;
  poses.reserve(links.size());
  for (const auto& link : links)
    poses.push_back({link->rb->position(), link->rb->velocity(), link->rb->rotation(),
                     link->transform()->position()});
  return poses;
}

TEST(RopeRecoilDrawn, BothCutEndsSnapBackInTheLineOnlyAndSettleOnTheLinks) {
  PlayWorld play;
  Rope* rope = play.MakeRope(play.Anchor({0, 0}), play.Ball({0, -2}));
  // A copy, because the cut takes links out of rope->links and the test still needs all nine under
  // their old indices.
  const std::vector<engine::Ref<Link>> links = rope->links;
  ASSERT_EQ(links.size(), 9u);
  play.Frames(5);
  // Links 0 to 3 stay with the rope, and 4 to 8 go to the new piece, whose first link is the one
  // that was cut.
  rope->CutLink(links[4]);
  Rope* piece = links[4]->rope;
  ASSERT_NE(piece, rope);
  play.Frames(2);

  auto* top = rope->GetComponent<engine::LineRenderer>();
  auto* bottom = piece->GetComponent<engine::LineRenderer>();
  ASSERT_EQ(top->positionCount(), 4);
  ASSERT_EQ(bottom->positionCount(), 5);
  const float pull = RopeRecoil::PULL_LENGTH * RopeRecoil::Share(2 * FRAME);
  EXPECT_NEAR(Vector3::Distance(top->GetPosition(3), links[3]->transform()->position()), pull,
              0.02f);
  // The recoil lifts the cut end toward the anchor but must not carry it past the first link.
  EXPECT_LT(top->GetPosition(3).y, links[0]->transform()->position().y);
  EXPECT_NEAR(Vector3::Distance(bottom->GetPosition(0), links[4]->transform()->position()), pull,
              0.02f);
  EXPECT_EQ(top->GetPosition(0), links[0]->transform()->position()) << "the anchored end stays";

  // Drawing moves nothing the physics owns.
  const std::vector<Pose> before = Poses(links);
  // No physics step runs between these updates, so a changed pose could only come from the
  // drawing.
  for (auto* renderer : {rope->GetComponent<RopeRenderer>(), piece->GetComponent<RopeRenderer>()})
    for (int i = 0; i < 3; ++i) renderer->Update();
  EXPECT_EQ(Poses(links), before);

  // Two frames have already passed since the cut, so this goes beyond the settle time. Share is
  // then 0, and the points must match the links exactly.
  play.Frames(static_cast<int>(std::ceil(RopeRecoil::SETTLE_SECONDS / FRAME)));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(top->GetPosition(i), links[i]->transform()->position());
}

}  // namespace
}  // namespace game
