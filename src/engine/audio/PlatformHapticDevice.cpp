/*
 * Chooses the haptic backend at compile time, Android, iOS or the log device on everything else,
 * macOS included, and hands out one shared instance built on the first call.
 */
#include "engine/audio/HapticDevice.h"

#if defined(__ANDROID__)
#include "engine/platform/android/AndroidHapticDevice.h"
#elif defined(__APPLE__)
#include <TargetConditionals.h>
#endif
#if defined(__APPLE__) && TARGET_OS_IPHONE
#include "engine/platform/ios/IosHapticDevice.h"
#elif !defined(__ANDROID__)
#include "engine/audio/LogHapticDevice.h"
#endif

namespace engine {

HapticDevice& HapticDevice::Platform() {
#if defined(__ANDROID__)
  static AndroidHapticDevice device;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  static IosHapticDevice device;
#else
  static LogHapticDevice device;
#endif
  return device;
}

}  // namespace engine
