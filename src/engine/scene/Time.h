#pragma once

namespace engine {

// The game clock. The runtime advances it once per frame; the slow-motion control sets
// timeScale and fixedDeltaTime.
class Time {
 public:
  static constexpr float kMaximumDeltaTime = 1.f / 3.f;
  static inline float time = 0;
  static inline float deltaTime = 0;
  static inline float unscaledTime = 0;
  static inline float unscaledDeltaTime = 0;
  // unscaledTime in double precision. Differences of it are exact frame sums however long the
  // run, where those of the float clock round with its size and shift timed input by a frame.
  static inline double unscaledClock = 0;
  static inline float timeScale = 1;
  static inline float fixedDeltaTime = 0.02f;
  static inline float fixedTime = 0;
  static inline float fixedUnscaledTime = 0;
  static inline bool inFixedTimeStep = false;
  static inline int frameCount = 0;
  static inline float realtimeSinceStartup = 0;
  static inline int targetFrameRate = -1;

  static void Reset() {
    time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = fixedUnscaledTime = 0;
    unscaledClock = 0;
    realtimeSinceStartup = 0;
    timeScale = 1;
    fixedDeltaTime = 0.02f;
    inFixedTimeStep = false;
    frameCount = 0;
    targetFrameRate = -1;
  }
};

}  // namespace engine
