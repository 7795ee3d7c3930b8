#pragma once
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

// One pointer event. Positions are screen pixels with the origin at the bottom-left and y up.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;          // movement since the previous event of this pointer
  Vector2 pressPosition;  // where the pointer went down
  bool dragging = false;
  GameObject* pointerPress = nullptr;  // the object that took the pointer down
  GameObject* pointerDrag = nullptr;   // the object being dragged
};

}  // namespace engine
