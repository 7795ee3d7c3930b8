#pragma once

namespace game {

// The way back from a result screen: the level transition covers the screen, the main menu is
// entered behind it with the next (or the same) level built, and the screen uncovers.
class BackToMainMenu {
 public:
  // Without a level transition in the scene the menu is entered at once.
  static void Run(bool levelCompleted);
};

}  // namespace game
