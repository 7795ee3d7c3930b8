#pragma once
// Every vibration pulse of the game: honours the player's haptics switch and asks the OS for a
// standard feedback constant, looked up once on the first pulse.
#include "engine/audio/HapticDevice.h"

namespace game {

class HapticFeedback {
 public:
  enum class Place { Button, Collectible, Crash, StopIntersection, IllegalSwipe };

  static inline bool initialized = false;
  static inline int hapticKeyboardTapKey = 0;
  static inline int hapticVirtualKey = 0;
  static inline int ignoreGlobalSettingsFlag = 0;

  // The place does not change the pulse.
  static void Emit(int strength, Place place);
  static void Emit(int strength);
  static bool EmitAndroid(int strength);
  static void InitAndroid();

  // Replaces the OS backend (tests); nullptr goes back to the platform's. Not owned. The next
  // pulse looks the constants up again.
  static void SetDevice(engine::HapticDevice* device);

 private:
  static engine::HapticDevice& Device();
  static inline engine::HapticDevice* device_ = nullptr;
};

}  // namespace game
