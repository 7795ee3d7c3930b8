#pragma once

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {

// The platform the game was built for.
struct RuntimePlatform {
#if defined(__ANDROID__)
  static constexpr bool android = true;
#else
  static constexpr bool android = false;
#endif
#if defined(__APPLE__) && TARGET_OS_IPHONE
  static constexpr bool ios = true;
#else
  static constexpr bool ios = false;
#endif
};

}  // namespace engine
