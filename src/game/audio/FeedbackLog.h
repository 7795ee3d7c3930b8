#pragma once
// Behind --log-sounds: one log line per sound effect that actually starts and per haptic pulse,
// so a scripted run shows which feedback it reached.
#include <string>

namespace game {

class FeedbackLog {
 public:
  static inline bool enabled = false;

  static void Sound(const std::string& effect);
  static void Pulse(int strength, bool hapticsOn);
};

}  // namespace game
