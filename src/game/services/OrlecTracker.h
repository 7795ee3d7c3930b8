#pragma once

namespace game {

// The game's analytics calls. Levels are reported by their 1-based number, with the level id as
// the score.
class OrlecTracker {
 public:
  static void LevelStarted(int level);
  static void LevelCompleted(int level, int score);
  static void LevelFailed(int level, int score);
  static void GameRateAndroid(int rating);
};

}  // namespace game
