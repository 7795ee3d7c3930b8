#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// Timed input for tests, replays and bots. JSON:
//   { "actions": [
//       { "at": 0.5, "swipe": [[0.2, 0.6], [0.8, 0.6]], "duration": 0.3 },
//       { "at": 2.0, "swipe": [[-1, 1.5], [1, 1.5]], "space": "world" },
//       { "at": 3.0, "tap": [0.5, 0.5] },
//       { "at": 4.0, "tap": "PlayButton" } ] }
// `at` is seconds of real time after the script starts. Points are in "viewport" space (0..1
// from the bottom left; the default), "screen" pixels (bottom left, y up) or "world" units seen
// through the main camera. A swipe goes down at its first point, moves evenly to the second over
// `duration` (default 0.3 s), holds there for a frame and lifts; a tap goes down and lifts on
// the next frame; a tap naming an interface object presses the object's centre.
struct InputAction {
  enum class Kind { Swipe, Tap, TapObject };
  enum class Space { Viewport, Screen, World };
  static constexpr float kDefaultSwipeDuration = 0.3f;

  Kind kind = Kind::Tap;
  Space space = Space::Viewport;
  float at = 0;
  float duration = 0;
  Vector2 from;
  Vector2 to;
  std::string object;

  // One action; nothing (and the reason in `error`) when the entry is malformed.
  static std::optional<InputAction> Parse(const nlohmann::json& entry, std::string& error);
  nlohmann::json ToJson() const;
};

// An action as an authored field (a level's recorded solution); a malformed one throws
// std::invalid_argument with the reason.
void to_json(nlohmann::json& j, const InputAction& action);
void from_json(const nlohmann::json& j, InputAction& action);

class InputScript {
 public:
  std::vector<InputAction> actions;

  // Parses { "actions": [...] } or a bare array of actions; errors name the action's index.
  static std::optional<InputScript> Parse(const nlohmann::json& data, std::string& error);
  static std::optional<InputScript> LoadFile(const std::string& path, std::string& error);
  // The time after the start at which the last action has lifted its finger.
  float duration() const;
};

}  // namespace engine
