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
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

void Input::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      queue_.push_back(event);
      break;
    default:
      break;
  }
}

void Input::BeginFrame() {
  down_.clear();
  up_.clear();
  std::erase_if(fingers_, [](const Finger& f) { return f.up; });
  for (Finger& f : fingers_) f.age += Time::unscaledDeltaTime;
  if (player_) player_->Update(Time::unscaledClock);
  std::vector<SDL_Event> events;
  events.swap(queue_);
  for (const SDL_Event& e : events) Apply(e);
  // Handlers get copies: they may press or release other fingers.
  std::vector<Finger> held;
  for (const Finger& f : fingers_)
    if (!f.up && !f.startedOverUI) held.push_back(f);
  for (const Finger& f : held) onFingerHeld(f);
}

void Input::Apply(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      // SDL echoes touches as mouse events; the touch events themselves are used.
      if (e.type == SDL_MOUSEMOTION ? e.motion.which == SDL_TOUCH_MOUSEID
                                    : e.button.which == SDL_TOUCH_MOUSEID)
        return;
      int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
      int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
      mousePosition_ = {static_cast<float>(x), static_cast<float>(height_ - y)};
      if (e.type == SDL_MOUSEMOTION)
        PointerMove(Finger::kMouseDevice, 0, mousePosition_);
      else if (e.button.button == SDL_BUTTON_LEFT && e.type == SDL_MOUSEBUTTONDOWN)
        PointerDown(Finger::kMouseDevice, 0, mousePosition_);
      else if (e.button.button == SDL_BUTTON_LEFT)
        PointerUp(Finger::kMouseDevice, 0, mousePosition_);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // a mouse echoed as a touch
      Vector2 p = TouchToScreen(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERDOWN)
        PointerDown(e.tfinger.touchId, e.tfinger.fingerId, p);
      else if (e.type == SDL_FINGERMOTION)
        PointerMove(e.tfinger.touchId, e.tfinger.fingerId, p);
      else
        PointerUp(e.tfinger.touchId, e.tfinger.fingerId, p);
      return;
    }
    case SDL_KEYDOWN:
      if (e.key.repeat) return;
      down_.insert(e.key.keysym.sym);
      held_.insert(e.key.keysym.sym);
      onKeyDown(e.key.keysym.sym);
      return;
    case SDL_KEYUP:
      up_.insert(e.key.keysym.sym);
      held_.erase(e.key.keysym.sym);
      return;
    default:
      return;
  }
}

Vector2 Input::TouchToScreen(float x, float y) const {
  return {x * static_cast<float>(width_), (1.f - y) * static_cast<float>(height_)};
}

Finger* Input::Find(int64_t device, int64_t id) {
  for (Finger& f : fingers_)
    if (!f.up && f.device == device && f.id == id) return &f;
  return nullptr;
}

int Input::FreeIndex() const {
  for (int index = 0;; ++index)
    if (std::none_of(fingers_.begin(), fingers_.end(),
                     [index](const Finger& f) { return f.index == index; }))
      return index;
}

void Input::PointerDown(int64_t device, int64_t id, Vector2 position) {
  if (Find(device, id)) return;
  if (!multiTouchEnabled_ &&
      std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.up; }))
    return;
  Finger f;
  f.device = device;
  f.id = id;
  f.index = FreeIndex();
  f.screenPosition = f.startScreenPosition = position;
  f.startedOverUI = isOverInteractableUI && isOverInteractableUI(position);
  fingers_.push_back(f);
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
  Finger copy = *f;
  onPointerUp(position, copy.index);
  if (!copy.startedOverUI) onFingerUp(copy);
}

Vector2 Input::pointerPosition() const {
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

bool Input::scriptFinished() const { return !player_ || player_->finished(); }

}  // namespace engine
