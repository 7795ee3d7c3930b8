/*
 * Checks that the end of the timer animation is passed on to every handler of the listener's
 * event.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/ui/ContinueTimerEventListener.h"

namespace game {
namespace {

TEST(ContinueTimerEventListener, TheEndOfTheAnimationReachesEveryHandler) {
  engine::World world;
  auto* listener = world.CreateGameObject("Timer")->AddComponent<ContinueTimerEventListener>();
  // With no handler added, the call must simply do nothing.
  listener->OnAnimDone();
  int calls = 0;
  listener->OnTimerDone.Add([&calls] { ++calls; });
  // Adding 10 instead of 1 makes 11 possible only if each handler ran once.
  listener->OnTimerDone.Add([&calls] { calls += 10; });
  listener->OnAnimDone();
  EXPECT_EQ(calls, 11);
}

}  // namespace
}  // namespace game
