/*
 * Hands the menu load to the level transition as its first callback, or runs it directly when
 * there is none; the game controller is looked up only when that callback runs.
 */
#include "game/screens/BackToMainMenu.h"

#include "game/flow/GameController.h"
#include "game/services/StaticHelper.h"
#include "game/levels/LevelTransition.h"

namespace game {

void BackToMainMenu::Run(bool levelCompleted) {
  auto whenCovered = [levelCompleted] {
    if (GameController* game = StaticHelper::gameController)
      game->LoadMainMenuAfterGame(levelCompleted);
  };
  if (LevelTransition* transition = StaticHelper::levelTransition)
    transition->DOTransition(whenCovered, [] {});
  else
    whenCovered();
}

}  // namespace game
