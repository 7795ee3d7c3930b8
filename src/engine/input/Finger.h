#pragma once
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

// One pointer in contact: the mouse's left button or one touch. Positions are screen pixels
// from the bottom left, y up.
struct Finger {
  // The mouse, or the touch device and touch that SDL reports.
  static constexpr int64_t kMouseDevice = -1;
  int64_t device = kMouseDevice;
  int64_t id = 0;
  // Small and stable while the finger is down: the pointer id handed to the interface.
  int index = 0;
  Vector2 screenPosition;
  Vector2 startScreenPosition;
  // Unscaled seconds since the finger went down.
  float age = 0;
  // Went down over an interactable interface element: the interface's, not the game's.
  bool startedOverUI = false;
  bool up = false;
};

}  // namespace engine
