/*
 * Writes an info line per reported sound or pulse while enabled is set.
 */
#include "game/audio/FeedbackLog.h"

#include "engine/core/Log.h"

namespace game {

void FeedbackLog::Sound(const std::string& effect) {
  if (enabled) engine::Log::Info("[Sound] " + effect);
}

// Pulses suppressed by the player's switch are logged too, with a note.
void FeedbackLog::Pulse(int strength, bool hapticsOn) {
  if (enabled)
    engine::Log::Info("[Haptic] pulse " + std::to_string(strength) +
                      (hapticsOn ? "" : " (haptics switched off)"));
}

}  // namespace game
