/*
 * Turns JSON into timed input actions and back. LoadFile reads a document and hands it to
 * InputScript::Parse, which passes each array entry to InputAction::Parse and keeps the results in
 * file order. Both parsers report failure as an empty optional with a message in `error`;
 * from_json wraps the action parser for authored fields and turns that failure into an exception.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/BoundedJson.h"
#include "engine/math/Json.h"

namespace engine {
namespace {
// Finiteness is tested after the conversion because a number such as 1e300 is finite as a JSON
// double but not as a float. `out` may already be overwritten when this returns false, so callers
// must discard it then.
bool ReadPoint(const nlohmann::json& value, Vector2& out) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    return false;
  out = {value[0].get<float>(), value[1].get<float>()};
  return std::isfinite(out.x) && std::isfinite(out.y);
}

const char* SpaceName(InputAction::Space space) {
  switch (space) {
    case InputAction::Space::Screen:
      return "screen";
    case InputAction::Space::World:
      return "world";
    case InputAction::Space::Viewport:
      break;
  }
  return "viewport";
}
}  // namespace

std::optional<InputAction> InputAction::Parse(const nlohmann::json& entry, std::string& error) {
  if (!entry.is_object()) {
    error = "an action must be an object";
    return std::nullopt;
  }
  // Refusing unknown keys makes a misspelt "duraton" an error instead of a swipe that quietly runs
  // for the default time.
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (it.key() != "at" && it.key() != "swipe" && it.key() != "tap" && it.key() != "duration" &&
        it.key() != "space") {
      error = "unknown key '" + it.key() + "'";
      return std::nullopt;
    }
  InputAction action;
  auto at = entry.find("at");
  // The negated >= also refuses NaN, which a plain `< 0` test would let through.
  if (at == entry.end() || !at->is_number() || !(at->get<float>() >= 0)) {
    error = "'at' must be a number of seconds, 0 or more";
    return std::nullopt;
  }
  action.at = at->get<float>();
  if (auto space = entry.find("space"); space != entry.end()) {
    std::string name = space->is_string() ? space->get<std::string>() : "";
    if (name == "viewport")
      action.space = Space::Viewport;
    else if (name == "screen")
      action.space = Space::Screen;
    else if (name == "world")
      action.space = Space::World;
    else {
      error = "'space' must be \"viewport\", \"screen\" or \"world\"";
      return std::nullopt;
    }
  }
  auto swipe = entry.find("swipe");
  auto tap = entry.find("tap");
  // The two sides are equal when both keys are missing or both are present, so exactly one of them
  // gets past this check.
  if ((swipe == entry.end()) == (tap == entry.end())) {
    error = "an action is either a 'swipe' or a 'tap'";
    return std::nullopt;
  }
  if (swipe != entry.end()) {
    action.kind = Kind::Swipe;
    if (!swipe->is_array() || swipe->size() != 2 || !ReadPoint((*swipe)[0], action.from) ||
        !ReadPoint((*swipe)[1], action.to)) {
      error = "'swipe' must be two points [[x, y], [x, y]]";
      return std::nullopt;
    }
    action.duration = kDefaultSwipeDuration;
    // An explicit 0 is accepted; ScriptPlayer then sends the end point on its first move.
    if (auto d = entry.find("duration"); d != entry.end()) {
      if (!d->is_number() || !(d->get<float>() >= 0)) {
        error = "'duration' must be a number of seconds, 0 or more";
        return std::nullopt;
      }
      action.duration = d->get<float>();
    }
    return action;
  }
  // A tap keeps duration 0, which InputScript::duration() relies on when it adds the field for
  // every kind of action.
  if (entry.contains("duration")) {
    error = "a tap has no 'duration'";
    return std::nullopt;
  }
  // For a named object `space` is still validated above, but ScriptPlayer::ToScreen ignores it and
  // ToJson leaves it out.
  if (tap->is_string()) {
    action.kind = Kind::TapObject;
    action.object = tap->get<std::string>();
    if (action.object.empty()) {
      error = "'tap' names no object";
      return std::nullopt;
    }
    return action;
  }
  if (!ReadPoint(*tap, action.from)) {
    error = "'tap' must be a point [x, y] or the name of an interface object";
    return std::nullopt;
  }
  action.to = action.from;
  return action;
}

nlohmann::json InputAction::ToJson() const {
  // The library makes an object from a list of pairs that start with a string, as here; the number
  // pairs of a swipe below stay nested arrays.
  nlohmann::json out = {{"at", at}};
  if (kind == Kind::Swipe) {
    out["swipe"] = {{from.x, from.y}, {to.x, to.y}};
    out["duration"] = duration;
  } else if (kind == Kind::TapObject) {
    out["tap"] = object;
    return out;
  } else {
    out["tap"] = {from.x, from.y};
  }
  out["space"] = SpaceName(space);
  return out;
}

void to_json(nlohmann::json& j, const InputAction& action) { j = action.ToJson(); }

void from_json(const nlohmann::json& j, InputAction& action) {
  std::string error;
  std::optional<InputAction> parsed = InputAction::Parse(j, error);
  // Throwing before the assignment leaves the caller's action unchanged on bad input.
  if (!parsed) throw std::invalid_argument(error);
  action = *parsed;
}

std::optional<InputScript> InputScript::Parse(const nlohmann::json& data, std::string& error) {
  const nlohmann::json* list = &data;
  if (data.is_object()) {
    auto actions = data.find("actions");
    if (actions == data.end()) {
      error = "expected an \"actions\" array";
      return std::nullopt;
    }
    list = &*actions;
  }
  if (!list->is_array()) {
    error = "expected an array of actions";
    return std::nullopt;
  }
  InputScript script;
  for (size_t i = 0; i < list->size(); ++i) {
    std::string why;
    std::optional<InputAction> action = InputAction::Parse((*list)[i], why);
    if (!action) {
      // The index counts from 0, so "action 2" is the third entry. One bad entry rejects the whole
      // script.
      error = "action " + std::to_string(i) + ": " + why;
      return std::nullopt;
    }
    script.actions.push_back(*action);
  }
  return script;
}

std::optional<InputScript> InputScript::LoadFile(const std::string& path, std::string& error) {
  nlohmann::json data = ReadBoundedJsonFile(path, error);
  if (data.is_discarded()) return std::nullopt;
  return Parse(data, error);
}

// Takes the maximum over all actions because they need not be sorted and may overlap: a swipe at 1
// lasting 3 ends at 4, after a tap at 2. An empty script gives 0.
float InputScript::duration() const {
  float end = 0;
  for (const InputAction& a : actions) end = std::max(end, a.at + a.duration);
  return end;
}

}  // namespace engine
