/*
 * Turns a pulse strength into a device feedback constant and performs it if the player's switch
 * allows. The constants are looked up on the first pulse and kept until SetDevice changes the
 * backend.
 */
#include "game/audio/HapticFeedback.h"

#include <algorithm>

#include "game/audio/FeedbackLog.h"
#include "game/services/PersistentData.h"

namespace game {

void HapticFeedback::Emit(int strength, Place) { Emit(strength); }

void HapticFeedback::Emit(int strength) {
  const bool on = PersistentData::LoadHapticState();
  // Logged before the switch is tested, and with the strength as the caller gave it.
  FeedbackLog::Pulse(strength, on);
  if (!on) return;
  EmitAndroid(std::clamp(strength, 0, 2));
}

bool HapticFeedback::EmitAndroid(int strength) {
  InitAndroid();
  // Strengths 1 and 2 share a constant. Through Emit, 5 is clamped to 2 and uses it too, while -1
  // becomes 0 and gives the keyboard tap.
  const int constant = strength == 1 || strength == 2 ? hapticVirtualKey : hapticKeyboardTapKey;
  // The flag plays the pulse even when system-wide touch feedback is off: the game's own switch
  // is the only control.
  return Device().Perform(constant, ignoreGlobalSettingsFlag);
}

void HapticFeedback::InitAndroid() {
  if (initialized) return;
  const engine::HapticConstants constants = Device().LookUp();
  hapticKeyboardTapKey = constants.keyboardTap;
  hapticVirtualKey = constants.virtualKey;
  ignoreGlobalSettingsFlag = constants.ignoreGlobalSetting;
  initialized = true;
}

void HapticFeedback::SetDevice(engine::HapticDevice* device) {
  device_ = device;
  initialized = false;
}

engine::HapticDevice& HapticFeedback::Device() {
  return device_ ? *device_ : engine::HapticDevice::Platform();
}

}  // namespace game
