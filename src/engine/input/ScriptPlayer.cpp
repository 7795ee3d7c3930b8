/*
 * Replays a script as touch events, with one small state machine per action. Update moves each
 * track at most one stage per call: a swipe goes from Waiting through Moving to Lifting and Done,
 * while a tap skips Moving. Each step places its point with ToScreen and emits it with Send, which
 * also remembers the position for the later lift.
 */
#include "engine/input/ScriptPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

ScriptPlayer::ScriptPlayer(Input& input, const InputScript& script, double startTime)
    : input_(input), start_(startTime) {
  // The action is copied, so the script may be destroyed afterwards, while the Input is held by
  // reference and must outlive the player.
  for (const InputAction& action : script.actions) tracks_.push_back({action, Stage::Waiting, {}});
}

bool ScriptPlayer::finished() const {
  return std::all_of(tracks_.begin(), tracks_.end(),
                     [](const Track& t) { return t.stage == Stage::Done; });
}

std::optional<Vector2> ScriptPlayer::ToScreen(const InputAction& action, Vector2 point) const {
  const float w = static_cast<float>(input_.screenWidth());
  const float h = static_cast<float>(input_.screenHeight());
  // A named object overrides the action's space, since locateUIObject's result is used directly as
  // screen pixels.
  switch (action.kind == InputAction::Kind::TapObject ? InputAction::Space::Screen : action.space) {
    case InputAction::Space::Viewport:
      return Vector2{point.x * w, point.y * h};
    case InputAction::Space::Screen:
      if (action.kind != InputAction::Kind::TapObject) return point;
      if (input_.locateUIObject)
        if (auto found = input_.locateUIObject(action.object)) return found;
      Log::Error("Input script: no interface object '" + action.object + "' to tap.");
      return std::nullopt;
    case InputAction::Space::World:
      if (input_.worldToScreen)
        if (auto found = input_.worldToScreen(Vector3(point))) return found;
      Log::Error("Input script: no camera to place a world point on the screen.");
      return std::nullopt;
  }
  return std::nullopt;
}

void ScriptPlayer::Send(InputEvent::Type type, std::int64_t finger, Track& track, Vector2 screen) {
  track.screen = screen;
  InputEvent e;
  e.type = type;
  e.touchDevice = kTouchDevice;
  e.finger = finger;
  e.touchX = screen.x / static_cast<float>(input_.screenWidth());
  // Touch coordinates are fractions with y running down, so y is flipped: 250 px up a 1000 px
  // screen becomes 0.75.
  e.touchY = 1.f - screen.y / static_cast<float>(input_.screenHeight());
  input_.HandleEvent(e);
}

void ScriptPlayer::Update(double now) {
  // Subtracting as doubles before narrowing keeps small time steps exact enough when the clock
  // reading is large.
  const auto t = static_cast<float>(now - start_);
  for (size_t i = 0; i < tracks_.size(); ++i) {
    Track& track = tracks_[i];
    const InputAction& a = track.action;
    const auto finger = static_cast<std::int64_t>(i + 1);
    if (track.stage == Stage::Waiting) {
      if (t + 1e-6f < a.at) continue;
      std::optional<Vector2> from = ToScreen(a, a.from);
      if (!from) {
        // No touch-down was sent, so the track ends here without a stray touch-up.
        track.stage = Stage::Done;
        continue;
      }
      Send(InputEvent::Type::TouchDown, finger, track, *from);
      track.stage = a.kind == InputAction::Kind::Swipe ? Stage::Moving : Stage::Lifting;
    } else if (track.stage == Stage::Moving) {
      // For a swipe at 0.5 lasting 0.3, t = 0.65 gives 0.5, the midpoint. Zero duration skips the
      // division.
      const float fraction = a.duration > 0 ? std::clamp((t - a.at) / a.duration, 0.f, 1.f) : 1.f;
      std::optional<Vector2> at = ToScreen(a, Vector2::Lerp(a.from, a.to, fraction));
      if (at) Send(InputEvent::Type::TouchMove, finger, track, *at);
      // Losing the position midway still leads to Lifting, so the finger is not left pressed.
      if (fraction >= 1 || !at) track.stage = Stage::Lifting;
    } else if (track.stage == Stage::Lifting) {
      // The finger lifts where it last was, even if a tapped object has moved or gone since.
      Send(InputEvent::Type::TouchUp, finger, track, track.screen);
      track.stage = Stage::Done;
    }
  }
}

}  // namespace engine
