#pragma once

namespace engine {

// Whether developer tools (debug keys and the like) answer. On in the sanitizer build, and in any
// build run with --dev; a player's release run keeps them off.
struct DevelopmentBuild {
  static bool enabled;
};

}  // namespace engine
