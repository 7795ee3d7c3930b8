/*
 * Loads the main menu through the level transition's first callback, or at once when there is no
 * transition. The game controller is fetched inside the callback, at the moment it is needed.
 */
#include "game/economy/BackToMainMenu.h"

#include "game/core/GameController.h"
#include "game/core/StaticHelper.h"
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
