/*
 * Checks how a rope is built between two bodies, how a cut divides it and what becomes of the
 * parts. After a cut the old Rope object keeps the links before the cut one, and a new Rope takes
 * the cut link and those after it. A part held only by a ball fades out and is destroyed, while a
 * part of several links on an anchor stays. The cut tests copy the links first, because the rope's
 * own list shrinks, and run frames where a part needs time to go.
 */
#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/levels/Level.h"
#include "game/play/Ball.h"
#include "game/play/Chain.h"
#include "game/play/Link.h"
#include "game/play/Rope.h"
#include "game/play/Weight.h"

namespace game {
namespace {

// Compares by identity, so a piece split off from the rope does not count as the rope itself.
bool Holds(const Ball* ball, const Rope* rope) {
  for (const auto& r : ball->attachedRopes)
    if (r.get() == rope) return true;
  return false;
}

class RopeTest : public ::testing::Test {
 protected:
  PlayWorld play;
};

TEST_F(RopeTest, LinkCountFollowsTheDistance) {
  struct Case {
    float distance;
    int links;
  };
  // The cases fit one link plus one for each started 0.25 units: 1 / 0.25 = 4 gives 5 links, 1.01
  // / 0.25 = 4.04 rounds up to 5 and gives 6, and a distance of 0 still gives one link.
  for (Case c : {Case{1.f, 5}, Case{1.01f, 6}, Case{0.f, 1}, Case{0.5f, 3}}) {
    engine::Rigidbody2D* a = play.Anchor({0, 0});
    engine::Rigidbody2D* b = play.Anchor({c.distance, 0});
    Rope* rope = play.MakeRope(a, b);
    EXPECT_EQ(rope->CalculateMinimumLinks(), c.links) << c.distance;
    EXPECT_EQ(static_cast<int>(rope->links.size()), c.links) << c.distance;
  }
  // With no end body there is no distance to divide, so the count is 0 and no links are made.
  Rope* loose = play.MakeRope(play.Anchor({0, 0}), nullptr);
  EXPECT_EQ(loose->CalculateMinimumLinks(), 0);
  EXPECT_TRUE(loose->links.empty());
}

TEST_F(RopeTest, LinksSitEvenlyFromTheStartAndTheEndPinsTheLast) {
  engine::Rigidbody2D* anchor = play.Anchor({0, 0});
  engine::Rigidbody2D* ball = play.Ball({0, -1});
  Rope* rope = play.MakeRope(anchor, ball);
  ASSERT_EQ(rope->links.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    Link* link = rope->links[static_cast<size_t>(i)];
    // Five links 0.2 apart reach from y = 0 to y = -0.8; the fifth gap lies between the last link
    // and the ball at -1.
    EXPECT_NEAR(link->transform()->position().y, -0.2f * i, 1e-5f) << i;
    EXPECT_EQ(link->rope.get(), rope);
    // Joints point back toward the start, so switching off one link's joint parts it from the link
    // before it and leaves it tied to the link after it.
    EXPECT_EQ(link->joint->connectedBody(),
              i == 0 ? anchor : rope->links[static_cast<size_t>(i - 1)]->rb.get());
  }
  auto* hinge = ball->GetComponent<engine::HingeJoint2D>();
  ASSERT_NE(hinge, nullptr);
  // The connected anchor has to stay as the rope set it, at the last link's own origin, and not be
  // worked out by the engine.
  EXPECT_FALSE(hinge->autoConfigureConnectedAnchor());
  EXPECT_EQ(hinge->connectedBody(), rope->links.back()->rb.get());
  EXPECT_EQ(hinge->anchor(), rope->endOffset);
  EXPECT_EQ(hinge->connectedAnchor(), engine::Vector2(0, 0));
  EXPECT_TRUE(Holds(ball->GetComponent<Ball>(), rope));
}

TEST_F(RopeTest, ExtraLinksLengthenTheRopeOnASaggingArc) {
  Rope* rope = play.MakeRope(play.Anchor({0, 0}), play.Anchor({1, 0}), 2);
  ASSERT_EQ(rope->links.size(), 7u);
  EXPECT_NEAR(rope->links[0]->transform()->position().x, 0.f, 1e-5f);
  // Every gap keeps the spacing of the five-link rope, the last one to the end point too.
  engine::Vector2 previous{0, 0};
  // Index 7 stands for the end point, so seven gaps are measured. They add up to 7 * 0.2 = 1.4
  // units of rope between points 1 unit apart, which is why the links must sag.
  for (size_t i = 1; i <= 7; ++i) {
    engine::Vector2 p = i < 7 ? engine::Vector2(rope->links[i]->transform()->position())
                              : engine::Vector2(1, 0);
    EXPECT_NEAR(engine::Vector2::Distance(previous, p), 0.2f, 0.005f) << i;
    if (i < 7) {
      EXPECT_LT(p.y, 0.f) << "below the straight line";
    }
    previous = p;
  }
}

TEST_F(RopeTest, EachExtraLinkLetsTheBallHangOneSpacingLower) {
  float hang[2] = {};
  for (int extra : {0, 5}) {
    // A world of its own for each length, so that the two balls cannot meet.
    PlayWorld fresh;
    engine::Rigidbody2D* ball = fresh.Ball({0, -1});
    fresh.MakeRope(fresh.Anchor({0, 0}), ball, extra);
    fresh.Frames(240);
    hang[extra ? 1 : 0] = ball->position().y;
  }
  // Five extra links of 0.2 should lower the ball by 1 unit after 4 seconds of hanging.
  EXPECT_NEAR(hang[0] - hang[1], 5 * 0.2f, 0.1f);
}

TEST_F(RopeTest, AWeightHangsItsDistanceBelowTheLastLink) {
  engine::GameObject* weight = play.Spawn("templates/weight.json", {0, -2});
  // The weight is spawned a whole unit below the link, so an anchor of 0.2 can only come from this
  // field and not from where the bodies happen to be.
  weight->GetComponent<Weight>()->distanceFromChainEnd = 0.2f;
  engine::GameObject* link = play.Spawn("templates/rope_link.json", {0, -1});
  weight->GetComponent<Weight>()->ConnectRopeEnd(link->GetComponent<engine::Rigidbody2D>());
  auto* hinge = weight->GetComponent<engine::HingeJoint2D>();
  ASSERT_NE(hinge, nullptr);
  EXPECT_NEAR(hinge->anchor().x, 0, 1e-5f);
  EXPECT_NEAR(hinge->anchor().y, 0.2f, 1e-5f);
  EXPECT_EQ(hinge->connectedAnchor(), engine::Vector2(0, 0));
}

TEST_F(RopeTest, CuttingAnAnchorToBallRopeLeavesTheTopAndDropsTheBottom) {
  engine::Rigidbody2D* anchor = play.Anchor({0, 0});
  engine::Rigidbody2D* ball = play.Ball({0, -1});
  Rope* rope = play.MakeRope(anchor, ball);
  std::vector<engine::Ref<Link>> links = rope->links;
  int splits = 0;
  rope->OnSplit.Add([&](Link* l) {
    EXPECT_EQ(l, links[2].get());
    ++splits;
  });
  // Links 0 and 1 stay with the rope, and links 2 to 4 move to the piece that hangs on the ball.
  rope->CutLink(links[2]);
  EXPECT_EQ(splits, 1);
  EXPECT_FALSE(links[2]->joint->enabled());
  ASSERT_EQ(rope->links.size(), 2u);
  EXPECT_EQ(rope->start.get(), anchor);
  EXPECT_FALSE(rope->end);
  EXPECT_FALSE(rope->isDisappearing);
  Rope* piece = links[3]->rope;
  ASSERT_NE(piece, rope);
  EXPECT_EQ(piece->links.size(), 3u);
  EXPECT_EQ(piece->end.get(), ball);
  EXPECT_FALSE(piece->start);
  EXPECT_TRUE(piece->isDisappearing);
  EXPECT_EQ(piece->transform()->parent(), ball->transform());
  // The ball must drop the old rope during the cut itself, as no frame has run since.
  EXPECT_FALSE(Holds(ball->GetComponent<Ball>(), rope));
}

TEST_F(RopeTest, CuttingABallToAnchorRopeKeepsThePieceOnTheAnchor) {
  engine::Rigidbody2D* ball = play.Ball({0, 0});
  engine::Rigidbody2D* anchor = play.Anchor({0, 1});
  Rope* rope = play.MakeRope(ball, anchor);
  std::vector<engine::Ref<Link>> links = rope->links;
  ASSERT_EQ(links.size(), 5u);
  // The ends are swapped compared with the test above: here the old Rope object is left with the
  // ball and fades, and the new piece stays on the anchor. What fades depends on the body that
  // holds a part, not on which object is new.
  rope->CutLink(links[2]);
  EXPECT_FALSE(Holds(ball->GetComponent<Ball>(), rope));
  ASSERT_EQ(rope->links.size(), 2u);
  EXPECT_EQ(rope->start.get(), ball);
  EXPECT_TRUE(rope->isDisappearing);
  Rope* piece = links[2]->rope;
  ASSERT_NE(piece, rope);
  EXPECT_EQ(piece->links.size(), 3u);
  EXPECT_EQ(piece->end.get(), anchor);
  EXPECT_FALSE(piece->isDisappearing);
}

TEST_F(RopeTest, ARopeOfOneLinkCutThereIsGone) {
  engine::Rigidbody2D* anchor = play.Anchor({0, 0});
  Rope* rope = play.MakeRope(anchor, play.Ball({0, 0}));
  ASSERT_EQ(rope->links.size(), 1u);
  // A Ref turns empty when its object is destroyed, so both can still be tested after the cut.
  engine::Ref<Link> link = rope->links[0];
  engine::Ref<Rope> ropeRef = rope;
  // Counted before the cut, so that a piece left behind in place of the rope would show as well.
  size_t ropes = play.world.FindObjectsOfType<Rope>().size();
  rope->CutLink(link);
  play.Frames(1);
  EXPECT_FALSE(link);
  EXPECT_FALSE(ropeRef);
  EXPECT_EQ(play.world.FindObjectsOfType<Rope>().size(), ropes - 1);
}

TEST_F(RopeTest, CuttingTheLastLinkMakesAOneLinkPiece) {
  Rope* rope = play.MakeRope(play.Anchor({0, 0}), play.Ball({0, -1}));
  std::vector<engine::Ref<Link>> links = rope->links;
  rope->CutLink(links[4]);
  EXPECT_EQ(rope->links.size(), 4u);
  Rope* piece = links[4]->rope;
  ASSERT_NE(piece, rope);
  EXPECT_EQ(piece->links.size(), 1u);

  // Left with a single link, the rope goes too.
  Rope* shortRope = play.MakeRope(play.Anchor({2, 0}), play.Ball({2, -0.2f}));
  // A distance of 0.2 gives two links, so cutting the second leaves the rope with just one.
  ASSERT_EQ(shortRope->links.size(), 2u);
  engine::Ref<Rope> shortRef = shortRope;
  shortRope->CutLink(shortRope->links[1]);
  play.Frames(1);
  EXPECT_FALSE(shortRef);
}

TEST_F(RopeTest, APieceOffTheAnchorsFadesOutAndFreesTheBall) {
  engine::Rigidbody2D* ball = play.Ball({0, -1});
  Rope* rope = play.MakeRope(play.Anchor({0, 0}), ball);
  std::vector<engine::Ref<Link>> links = rope->links;
  play.Frames(5);
  rope->CutLink(links[2]);
  engine::Ref<Rope> piece = links[2]->rope.get();
  ASSERT_TRUE(piece->isDisappearing);
  // A second swipe on the fading piece is ignored.
  piece->CutLink(links[3]);
  EXPECT_EQ(piece->links.size(), 3u);
  // The fade has to end between 12 and 18 frames after the cut, that is between 0.2 and 0.3
  // seconds.
  play.Frames(12);  // 0.2 s
  EXPECT_TRUE(piece);
  play.Frames(6);
  EXPECT_FALSE(piece);
  EXPECT_FALSE(links[4]);
  // The ball's hinge went with the last link: it falls freely.
  EXPECT_EQ(ball->GetComponent<engine::HingeJoint2D>()->joint(), nullptr);
  float y = ball->position().y;
  play.Frames(30);
  EXPECT_LT(ball->position().y, y - 1);
  // The piece that stays on the anchor is still there.
  EXPECT_EQ(rope->links.size(), 2u);
  EXPECT_TRUE(rope->links[1]);
}

TEST_F(RopeTest, DestroyingTwiceIsHarmless) {
  Rope* rope = play.MakeRope(play.Anchor({0, 0}), play.Ball({0, -1}));
  // Both calls come before the next frame, so the second one meets a rope whose destruction has
  // already been asked for.
  rope->Destroy();
  rope->Destroy();
  play.Frames(1);
  EXPECT_TRUE(play.world.FindObjectsOfType<Link>().empty());
}

TEST_F(RopeTest, AChainIsNeverSplit) {
  Rope* made = play.MakeRope(play.Anchor({0, 0}), play.Ball({0, -1}), 0, "templates/chain.json");
  // MakeRope returns a plain Rope. The cast proves that the template made a Chain and gives access
  // to the chain's own event and cut attempt.
  auto* chain = dynamic_cast<Chain*>(made);
  ASSERT_NE(chain, nullptr);
  int attempts = 0;
  chain->OnAttemptCutChain.Add([&](Link*) { ++attempts; });
  // An attempt is reported and heard, but the joint stays on and all five links remain.
  chain->AttemptCutChainLink(chain->links[2]);
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(play.Played("cutChain"), 1);
  EXPECT_EQ(chain->links.size(), 5u);
  EXPECT_TRUE(chain->links[2]->joint->enabled());
}

TEST_F(RopeTest, BallsHearOfRopesOnBothEnds) {
  engine::Rigidbody2D* first = play.Ball({0, 0});
  engine::Rigidbody2D* second = play.Ball({1, 0});
  Rope* rope = play.MakeRope(first, second);
  EXPECT_TRUE(first->GetComponent<Ball>()->IsAttached());
  EXPECT_TRUE(second->GetComponent<Ball>()->IsAttached());
  // One call has to reach both ends, or one of the balls would go on counting itself as attached.
  rope->SignalBallsConnected(false);
  EXPECT_FALSE(first->GetComponent<Ball>()->IsAttached());
  EXPECT_FALSE(second->GetComponent<Ball>()->IsAttached());
}

}  // namespace
}  // namespace game
