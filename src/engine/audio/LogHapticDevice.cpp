/*
 * Logs each pulse under the name of its Android constant, or OTHER when it matches neither, with
 * the raw number and flags beside it, and always answers true.
 */
#include "engine/audio/LogHapticDevice.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

bool LogHapticDevice::Perform(int constant, int flags) {
  const char* kind = constant == ANDROID_CONSTANTS.virtualKey    ? "VIRTUAL_KEY"
                     : constant == ANDROID_CONSTANTS.keyboardTap ? "KEYBOARD_TAP"
                                                                 : "OTHER";
  Log::Info("[Haptics] Pulse " + std::string(kind) + " (" + std::to_string(constant) + ", flags " +
            std::to_string(flags) + ")");
  return true;
}

}  // namespace engine
