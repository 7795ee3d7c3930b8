#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Finger.h"
#include "engine/input/InputEvent.h"

namespace engine {

class InputScript;
class ScriptPlayer;
class World;

// Fingers, pointer and keys of one world, as a world service. The app hands it every input event
// (HandleEvent); at the start of each world frame (an Input-phase hook) it applies them in order,
// plays any input script through the same path, and raises:
//   - pointer events for every finger (the interface's event system listens to these);
//   - finger down / held (every frame while down, the down frame included) / up for gameplay,
//     except for fingers that went down over an interactable interface element.
// Screen positions are pixels from the bottom left, y up.
class Input {
 public:
  static constexpr int kHookOrder = 0;

  explicit Input(World& world);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The input service of the current world.
  static Input& current();

  void HandleEvent(const InputEvent& event);
  // Runs as the world's first Input-phase hook; public for worlds driven by hand.
  void BeginFrame();

  void SetScreenSize(int width, int height);
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

  // Off: only the first finger is tracked; further touches are ignored while it is down.
  bool multiTouchEnabled() const { return multiTouchEnabled_; }
  void setMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

  // Where the pointer is: the first finger down, else the mouse.
  Vector2 pointerPosition() const;
  const std::vector<Finger>& fingers() const { return fingers_; }
  int touchCount() const { return static_cast<int>(fingers_.size()); }

  bool GetKey(KeyCode key) const { return held_.count(key) > 0; }
  // True during the frame in which the key went down (or up).
  bool GetKeyDown(KeyCode key) const { return down_.count(key) > 0; }
  bool GetKeyUp(KeyCode key) const { return up_.count(key) > 0; }

  // Asked when a finger goes down: is this screen point over an interactable interface element?
  std::function<bool(Vector2 screenPoint)> isOverInteractableUI;
  // Where a named interface object is on screen (for scripted taps); nothing when it is not.
  std::function<std::optional<Vector2>(const std::string& objectName)> locateUIObject;
  // World point to screen point with the main camera (for scripted swipes in world units).
  std::function<std::optional<Vector2>(Vector3 worldPoint)> worldToScreen;
  // The name of the interface object a press at this screen point lands on; "" over none.
  std::function<std::string(Vector2 screenPoint)> nameUIObjectAt;
  // Called as each frame's input starts, before its events are applied: a replay queues the
  // frame's recorded events there.
  std::function<void()> replayFrame;

  Event<const Finger&> onFingerDown;
  Event<const Finger&> onFingerHeld;
  Event<const Finger&> onFingerUp;
  Event<Vector2, int> onPointerDown;
  Event<Vector2, int> onPointerMove;
  Event<Vector2, int> onPointerUp;
  Event<KeyCode> onKeyDown;
  // Every event, just before it is applied (recordings and replays follow them).
  Event<const InputEvent&> onEventApplied;

  // Where a mouse or touch event points, in screen pixels (bottom left, y up).
  Vector2 ScreenPointOf(const InputEvent& event) const;

  // Plays a script from now on, replacing any running one.
  void Play(const InputScript& script);
  // Plays the script file given with --input; false (logged) when it cannot be read.
  bool PlayFile(const std::string& path);
  bool scriptFinished() const;

 private:
  void Apply(const InputEvent& event);
  void PointerDown(int64_t device, int64_t id, Vector2 position);
  void PointerMove(int64_t device, int64_t id, Vector2 position);
  void PointerUp(int64_t device, int64_t id, Vector2 position);
  Finger* Find(int64_t device, int64_t id);
  int FreeIndex() const;
  Vector2 TouchToScreen(float x, float y) const;

  std::vector<InputEvent> queue_;
  std::vector<Finger> fingers_;
  std::set<KeyCode> held_, down_, up_;
  Vector2 mousePosition_;
  int width_ = 540;
  int height_ = 1080;
  bool multiTouchEnabled_ = true;
  std::unique_ptr<ScriptPlayer> player_;
};

}  // namespace engine
