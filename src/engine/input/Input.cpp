/*
 * Turns queued mouse, touch and key events into per-frame finger and key state. HandleEvent only
 * stores events; BeginFrame clears the last frame's edges, lets the script player and replay hook
 * run, then applies the queue in order through Apply. Mouse and touch share the PointerDown,
 * PointerMove and PointerUp path, which updates the finger list before raising events. Held events
 * come last, once the frame's presses and releases are known.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

Input::Input(World& world) {
  world.AddHook(World::Phase::Input, kHookOrder, [this] { BeginFrame(); });
}

Input::~Input() = default;

Input& Input::current() { return World::current()->service<Input>(); }

void Input::SetScreenSize(int width, int height) {
  // At least one pixel each way, even for a window reported as empty.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

void Input::HandleEvent(const InputEvent& event) { queue_.push_back(event); }

void Input::BeginFrame() {
  down_.clear();
  up_.clear();
  // A lifted finger stays listed, marked up, for the rest of its frame and is dropped here at the
  // start of the next.
  std::erase_if(fingers_, [](const Finger& f) { return f.up; });
  // Ages grow before new events are applied, so a finger has age 0 in the frame it goes down.
  for (Finger& f : fingers_) f.age += Time::unscaledDeltaTime;
  if (player_) player_->Update(Time::unscaledClock);
  if (replayFrame) replayFrame();
  std::vector<InputEvent> events;
  // Swapping the queue out lets handlers call HandleEvent during the loop; what they add waits for
  // the next frame. Events the replay hook queues come before the swap and are applied in this
  // one.
  events.swap(queue_);
  for (const InputEvent& e : events) {
    onEventApplied(e);
    Apply(e);
  }
  // Handlers get copies: they may press or release other fingers.
  std::vector<Finger> held;
  // A finger pressed and released within one frame gets down and up events but no held event.
  for (const Finger& f : fingers_)
    if (!f.up && !f.startedOverUI) held.push_back(f);
  for (const Finger& f : held) onFingerHeld(f);
}

void Input::Apply(const InputEvent& e) {
  using Type = InputEvent::Type;
  switch (e.type) {
    case Type::MouseDown:
    case Type::MouseUp:
    case Type::MouseMove:
      mousePosition_ = ScreenPointOf(e);
      if (e.type == Type::MouseMove)
        PointerMove(Finger::kMouseDevice, 0, mousePosition_);
      else if (e.leftButton && e.type == Type::MouseDown)
        PointerDown(Finger::kMouseDevice, 0, mousePosition_);
      else if (e.leftButton)
        PointerUp(Finger::kMouseDevice, 0, mousePosition_);
      return;
    case Type::TouchDown:
    case Type::TouchMove:
    case Type::TouchUp: {
      Vector2 p = TouchToScreen(e.touchX, e.touchY);
      if (e.type == Type::TouchDown)
        PointerDown(e.touchDevice, e.finger, p);
      else if (e.type == Type::TouchMove)
        PointerMove(e.touchDevice, e.finger, p);
      else
        PointerUp(e.touchDevice, e.finger, p);
      return;
    }
    case Type::KeyDown:
      // System repeats are dropped, so GetKeyDown is true only in the frame of the real press.
      if (e.repeat) return;
      down_.insert(e.key);
      held_.insert(e.key);
      onKeyDown(e.key);
      return;
    case Type::KeyUp:
      // A key pressed and released in one frame reports both down and up for that frame, yet is
      // not held.
      up_.insert(e.key);
      held_.erase(e.key);
      return;
  }
}

Vector2 Input::ScreenPointOf(const InputEvent& e) const {
  using Type = InputEvent::Type;
  if (e.type == Type::MouseDown || e.type == Type::MouseUp || e.type == Type::MouseMove)
    return {static_cast<float>(e.x), static_cast<float>(height_ - e.y)};
  return TouchToScreen(e.touchX, e.touchY);
}

Vector2 Input::TouchToScreen(float x, float y) const {
  return {x * static_cast<float>(width_), (1.f - y) * static_cast<float>(height_)};
}

Finger* Input::Find(int64_t device, int64_t id) {
  // Skips lifted fingers, so the same device and id can go down again in the frame it went up.
  for (Finger& f : fingers_)
    if (!f.up && f.device == device && f.id == id) return &f;
  return nullptr;
}

// Takes the lowest unused index: with 0 and 2 in use it returns 1. Fingers lifted this frame still
// hold theirs, so an index is not reused until the next frame.
int Input::FreeIndex() const {
  for (int index = 0;; ++index)
    if (std::none_of(fingers_.begin(), fingers_.end(),
                     [index](const Finger& f) { return f.index == index; }))
      return index;
}

void Input::PointerDown(int64_t device, int64_t id, Vector2 position) {
  // A second press of a finger already down, such as a repeated down event, changes nothing.
  if (Find(device, id)) return;
  if (!multiTouchEnabled_ &&
      std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.up; }))
    return;
  Finger f;
  f.device = device;
  f.id = id;
  f.index = FreeIndex();
  f.screenPosition = f.startScreenPosition = position;
  // Decided once at the press and kept for the finger's life, so dragging off or onto the
  // interface does not change who owns it. Without a callback the press belongs to the game.
  f.startedOverUI = isOverInteractableUI && isOverInteractableUI(position);
  fingers_.push_back(f);
  // Handlers get the local f, not the list entry, since they may add fingers and move the vector's
  // storage.
  onPointerDown(position, f.index);
  if (!f.startedOverUI) onFingerDown(f);
}

void Input::PointerMove(int64_t device, int64_t id, Vector2 position) {
  Finger* f = Find(device, id);
  if (!f) return;
  f->screenPosition = position;
  onPointerMove(position, f->index);
}

void Input::PointerUp(int64_t device, int64_t id, Vector2 position) {
  Finger* f = Find(device, id);
  if (!f) return;
  f->screenPosition = position;
  f->up = true;
  // Copied before raising anything, because a handler that presses another finger can reallocate
  // fingers_ and leave f dangling.
  Finger copy = *f;
  onPointerUp(position, copy.index);
  if (!copy.startedOverUI) onFingerUp(copy);
}

Vector2 Input::pointerPosition() const {
  // The oldest listed finger wins, even in the frame it lifts; the mouse position serves only when
  // the list is empty.
  return fingers_.empty() ? mousePosition_ : fingers_.front().screenPosition;
}

void Input::Play(const InputScript& script) {
  player_ = std::make_unique<ScriptPlayer>(*this, script, Time::unscaledClock);
}

bool Input::PlayFile(const std::string& path) {
  std::string error;
  std::optional<InputScript> script = InputScript::LoadFile(path, error);
  if (!script) {
    Log::Error("Input script " + path + ": " + error);
    return false;
  }
  Play(*script);
  return true;
}

// Also true when no script was ever played.
bool Input::scriptFinished() const { return !player_ || player_->finished(); }

}  // namespace engine
