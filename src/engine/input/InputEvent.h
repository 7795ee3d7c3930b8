#pragma once
#include <cstdint>

namespace engine {

// The platform's key codes; letters are their lower-case characters.
using KeyCode = std::int32_t;

// A mouse, touch or key event as the input service takes it; the app converts the platform's.
struct InputEvent {
  enum class Type { MouseDown, MouseUp, MouseMove, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp };
  Type type = Type::MouseMove;
  // Mouse: output pixels from the top left; only the left button presses the pointer.
  int x = 0;
  int y = 0;
  bool leftButton = false;
  // Touch: the device and finger, and the point as a share of the screen (0..1, y down).
  std::int64_t touchDevice = 0;
  std::int64_t finger = 0;
  float touchX = 0;
  float touchY = 0;
  KeyCode key = 0;
  bool repeat = false;  // a key held down and repeated by the system
};

// A press of the pointer: the left mouse button or a finger going down.
inline bool IsPointerPress(const InputEvent& e) {
  return (e.type == InputEvent::Type::MouseDown && e.leftButton) ||
         e.type == InputEvent::Type::TouchDown;
}

}  // namespace engine
