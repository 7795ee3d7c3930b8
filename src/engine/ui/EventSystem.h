#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;
class World;

// Routes pointer input to the interface: down, up, click, enter, exit, begin drag, drag and end
// drag go to the topmost graphic under the pointer that takes input (a raycast target whose
// canvas groups block raycasts, inside every mask above it), and from there up its parents to
// the first component that handles the event.
//
// Positions are screen pixels with the origin at the bottom-left and y up. It listens to the
// world's Input service (pointer events, the escape and back keys) and answers its questions:
// whether a touch starts over the interface, and where a named interface object is on screen.
// Tests may drive it directly with PointerDown / PointerMove / PointerUp.
class EventSystem {
 public:
  explicit EventSystem(World& world);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Pixels a pressed pointer must travel before a drag begins.
  float dragThreshold = 10;

  void PointerDown(Vector2 screenPosition, int pointerId = 0);
  void PointerMove(Vector2 screenPosition, int pointerId = 0);
  void PointerUp(Vector2 screenPosition, int pointerId = 0);

  // The device's back key (escape on a keyboard) went down; the input layer reports it.
  void PressBack();
  // True once for each back press, during the frame it went down: the first screen that asks
  // handles it, so two screens never both act on one press.
  bool TakeBackPress();

  // The object of the topmost graphic under the point that takes input; nullptr over nothing.
  GameObject* Raycast(Vector2 screenPosition);
  // True when a touch at this point belongs to the interface rather than to the game.
  bool IsPointerOverUI(Vector2 screenPosition) { return Raycast(screenPosition) != nullptr; }
  // Presses and releases a pointer at the centre of the object's rectangle; true when the
  // object (or one of its children) was the one under the pointer.
  bool Tap(GameObject* object);
  // The screen point at the centre of the object's rectangle.
  static Vector2 ScreenCenterOf(GameObject* object);
  // The first active interface object of that name, in drawing order.
  GameObject* FindByName(const std::string& name);

 private:
  struct Pointer {
    PointerEventData data;
    Ref<GameObject> press;
    Ref<GameObject> drag;
    std::vector<Ref<GameObject>> hovered;
    bool down = false;
  };
  void UpdateHover(Pointer& pointer, GameObject* hit);

  World& world_;
  std::map<int, Pointer> pointers_;
  int backPressFrame_ = -1;
  bool backPressTaken_ = false;
  std::vector<std::size_t> inputTokens_;
};

}  // namespace engine
