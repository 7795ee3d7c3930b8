#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"

namespace engine {

class Input;

// Plays an input script by handing the input service the touch events a finger would make,
// so scripted swipes and taps take exactly the path of real ones. One finger per action.
class ScriptPlayer {
 public:
  // The touch device scripted fingers report.
  static constexpr std::int64_t kTouchDevice = 0x5C1D;

  // Times are Time::unscaledClock readings, so the script plays the same at any point of a run.
  ScriptPlayer(Input& input, const InputScript& script, double startTime);
  // Sends the events due by `now` (unscaled seconds); at most one step per action and frame.
  void Update(double now);
  bool finished() const;

 private:
  enum class Stage { Waiting, Moving, Lifting, Done };
  struct Track {
    InputAction action;
    Stage stage = Stage::Waiting;
    Vector2 screen;  // where the finger was last sent
  };
  // The action's point in screen pixels; nothing (logged) when it cannot be placed.
  std::optional<Vector2> ToScreen(const InputAction& action, Vector2 point) const;
  void Send(InputEvent::Type type, std::int64_t finger, Track& track, Vector2 screen);

  Input& input_;
  double start_;
  std::vector<Track> tracks_;
};

}  // namespace engine
