/*
 * Checks that a magnet's sounds, visuals and pull follow its on state. Make sets that state and
 * then runs one frame, so that the magnet has taken up its authored state before a test changes it
 * through SetActive or Toggle. Sounds belong to changes of state only, while fields and visuals
 * must match the state from the start.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/PointEffector2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/play/PlayWorld.h"
#include "game/play/gadgets/Magnet.h"

namespace game {
namespace {

class MagnetTest : public ::testing::Test {
 protected:
  Magnet* Make(bool on) {
    engine::GameObject* made = play.Spawn("templates/magnet.json", {0, 1});
    Magnet* magnet = made->GetComponent<Magnet>();
    magnet->on = on;
    play.Frames(1);
    return magnet;
  }
  // Reading a count also resets it, so each call reports only what was played since the last one.
  int Sounds() { return play.Played("magnetActivate") + play.Played("magnetDeactivate"); }
  PlayWorld play;
};

TEST_F(MagnetTest, SoundsOnlyWhenTheStateChanges) {
  Magnet* magnet = Make(true);
  EXPECT_EQ(Sounds(), 0) << "the authored state is shown silently";
  magnet->SetActive(true);
  EXPECT_EQ(Sounds(), 0);
  magnet->SetActive(false);
  EXPECT_EQ(play.Played("magnetDeactivate"), 1);
  magnet->SetActive(false);
  EXPECT_EQ(Sounds(), 0);
  // The magnet is off here, so toggling must give the activation sound and no other.
  magnet->Toggle();
  EXPECT_EQ(play.Played("magnetActivate"), 1);
  EXPECT_EQ(play.Played("magnetDeactivate"), 0);
}

TEST_F(MagnetTest, SwitchesItsFieldsAndShowsTheState) {
  Magnet* magnet = Make(false);
  ASSERT_EQ(magnet->pointAffectors.size(), 1u);
  EXPECT_FALSE(magnet->pointAffectors[0]->enabled());
  EXPECT_FALSE(magnet->visualOn->activeSelf());
  EXPECT_TRUE(magnet->visualOff->activeSelf());
  magnet->SetActive(true);
  EXPECT_TRUE(magnet->pointAffectors[0]->enabled());
  EXPECT_TRUE(magnet->visualOn->activeSelf());
  EXPECT_FALSE(magnet->visualOff->activeSelf());
  EXPECT_TRUE(magnet->emissionParticles[0]->emissionEnabled);
}

TEST(MagnetFieldTest, PullsABallInRangeOnlyWhileOn) {
  // Each state gets a new world. The ball floats 1 unit below the magnet without gravity, so any
  // rise comes from the field.
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    PlayWorld fresh;
    engine::GameObject* made = fresh.Spawn("templates/magnet.json", {0, 1});
    made->GetComponent<Magnet>()->on = on;
    engine::Rigidbody2D* ball = fresh.Ball({0, 0});
    ball->setGravityScale(0);
    fresh.Frames(20);
    if (on)
      EXPECT_GT(ball->position().y, 0.1f);
    else
      EXPECT_NEAR(ball->position().y, 0.f, 1e-3f);
  }
}

}  // namespace
}  // namespace game
