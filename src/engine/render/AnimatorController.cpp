/*
 * Turns JSON descriptions of animator controllers into checked objects and keeps the named ones in
 * one cache. Text goes from the asset store through the JSON parser into FromJson, which replaces
 * parameter and state names with indices into the controller's own lists. Names can only be
 * resolved against lists already filled, so parameters and states are read before the default
 * state and the transitions. Errors travel as exceptions that gain a location prefix on the way
 * out; Load alone turns them into a log line and a null result.
 */
#include "engine/render/AnimatorController.h"

#include <sstream>
#include <stdexcept>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/AssetCache.h"

namespace engine {
namespace {

// A function-local static is built on first use, so other static initializers may call this in
// whatever order they run.
AssetCache<AnimatorController>& Cache() {
  static AssetCache<AnimatorController> cache("animator");
  return cache;
}

AnimatorController::ParameterType ParseType(const std::string& type) {
  using T = AnimatorController::ParameterType;
  if (type == "Trigger") return T::Trigger;
  if (type == "Bool") return T::Bool;
  if (type == "Float") return T::Float;
  if (type == "Int") return T::Int;
  throw std::invalid_argument("type: expected Trigger, Bool, Float or Int");
}

// Splits on white space, so a comparison needs its blanks: "speed > 1" gives name, operator and
// number, while "speed>1" is looked up whole as a parameter name. "!open" becomes IfNot on "open",
// and a bare name stays in the default mode If.
AnimatorController::Condition ParseCondition(const AnimatorController& c, const std::string& text) {
  using Mode = AnimatorController::Condition::Mode;
  AnimatorController::Condition condition;
  std::istringstream in(text);
  std::string name, op;
  in >> name >> op;
  if (!name.empty() && name[0] == '!') {
    condition.mode = Mode::IfNot;
    name = name.substr(1);
  }
  condition.parameter = c.FindParameter(name);
  if (condition.parameter < 0) throw std::invalid_argument("no parameter named '" + name + "'");
  if (op.empty()) return condition;
  // IfNot was set by the leading "!", and a condition has room for one mode only.
  if (condition.mode == Mode::IfNot)
    throw std::invalid_argument("'" + text + "' mixes ! and a comparison");
  if (op == ">")
    condition.mode = Mode::Greater;
  else if (op == "<")
    condition.mode = Mode::Less;
  else if (op == "==")
    condition.mode = Mode::Equals;
  else if (op == "!=")
    condition.mode = Mode::NotEqual;
  else
    throw std::invalid_argument("'" + text + "': expected >, <, == or !=");
  if (!(in >> condition.threshold))
    throw std::invalid_argument("'" + text + "': expected a number");
  return condition;
}

// With allowAny, "Any" is taken before the state list is searched, so it yields -1 even if a state
// has that name. For other names -1 is an error here, which keeps the two meanings apart.
int StateIndex(const AnimatorController& c, const nlohmann::json& j, bool allowAny) {
  std::string name = j.get<std::string>();
  if (allowAny && name == "Any") return -1;
  int index = c.FindState(name);
  if (index < 0) throw std::invalid_argument("no state named '" + name + "'");
  return index;
}

// Nested calls build a path to the fault, such as "animators/scissors.json: transitions[0]: no
// state named 'Cut'". Whatever standard exception comes in, JSON type errors included, leaves as
// std::invalid_argument.
template <class Fn>
void Named(const std::string& where, Fn fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    throw std::invalid_argument(where + ": " + e.what());
  }
}

AnimatorControllerPtr LoadNamed(const std::string& assetName) {
  std::string text, error;
  if (!Assets::ReadText(assetName, text, error)) throw std::invalid_argument(error);
  // The false turns parser exceptions off; a syntax error shows up as a discarded value instead.
  nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
  if (data.is_discarded()) throw std::invalid_argument(assetName + ": not valid JSON");
  AnimatorControllerPtr controller;
  // Storing comes after a successful parse, so a failed load leaves nothing in the cache and the
  // next request tries again.
  Named(assetName, [&] { controller = AnimatorController::FromJson(data); });
  controller->name = assetName;
  Cache().Store(assetName, controller);
  return controller;
}

}  // namespace

// The first match wins, so of two states with the same name the later one cannot be reached by
// name.
int AnimatorController::FindState(const std::string& stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

AnimatorControllerPtr AnimatorController::FromJson(const nlohmann::json& data) {
  if (!data.is_object()) throw std::invalid_argument("an animator controller must be an object");
  // Rejecting unknown keys makes a misspelt "transition" an error instead of a controller that
  // silently never changes state.
  for (auto it = data.begin(); it != data.end(); ++it)
    if (it.key() != "parameters" && it.key() != "defaultState" && it.key() != "states" &&
        it.key() != "transitions")
      throw std::invalid_argument(it.key() + ": unknown member");
  auto c = std::make_shared<AnimatorController>();
  const nlohmann::json parameters = data.value("parameters", nlohmann::json::array());
  for (size_t i = 0; i < parameters.size(); ++i)
    Named("parameters[" + std::to_string(i) + "]", [&] {
      const nlohmann::json& p = parameters.at(i);
      Parameter parameter;
      parameter.name = p.at("name").get<std::string>();
      parameter.type = ParseType(p.at("type").get<std::string>());
      // Values of all types are kept as floats: a default of true is stored as 1 and false as 0.
      if (p.contains("default"))
        parameter.defaultValue = p["default"].is_boolean() ? (p["default"].get<bool>() ? 1.f : 0.f)
                                                           : p["default"].get<float>();
      c->parameters.push_back(parameter);
    });
  const nlohmann::json states = data.value("states", nlohmann::json::array());
  if (!states.is_array() || states.empty())
    throw std::invalid_argument("states: expected at least one state");
  for (size_t i = 0; i < states.size(); ++i)
    Named("states[" + std::to_string(i) + "]", [&] {
      const nlohmann::json& s = states.at(i);
      State state;
      state.name = s.at("name").get<std::string>();
      state.speed = s.value("speed", 1.f);
      if (s.contains("clip") && !s["clip"].is_null())
        state.clip = AnimationClip::FromJson(s["clip"]);
      if (state.clip) state.clip->name = state.name;
      c->states.push_back(std::move(state));
    });
  if (data.contains("defaultState"))
    Named("defaultState", [&] { c->defaultState = StateIndex(*c, data["defaultState"], false); });
  const nlohmann::json transitions = data.value("transitions", nlohmann::json::array());
  for (size_t i = 0; i < transitions.size(); ++i)
    Named("transitions[" + std::to_string(i) + "]", [&] {
      const nlohmann::json& t = transitions.at(i);
      Transition transition;
      transition.from = StateIndex(*c, t.at("from"), true);
      transition.to = StateIndex(*c, t.at("to"), false);
      for (const auto& when : t.value("when", nlohmann::json::array()))
        transition.conditions.push_back(ParseCondition(*c, when.get<std::string>()));
      if (t.contains("exitTime")) {
        transition.hasExitTime = true;
        transition.exitTime = t["exitTime"].get<float>();
      }
      transition.duration = t.value("duration", 0.f);
      // Without a condition or an exit time the transition would have nothing to wait for.
      if (transition.conditions.empty() && !transition.hasExitTime)
        throw std::invalid_argument("needs a condition or an exit time");
      c->transitions.push_back(std::move(transition));
    });
  return c;
}

// Find also knows run-time names, so a "#animator:N" name resolves here while its controller is
// still alive.
AnimatorControllerPtr AnimatorController::LoadOrThrow(const std::string& assetName) {
  if (AnimatorControllerPtr found = Cache().Find(assetName)) return found;
  return LoadNamed(assetName);
}

AnimatorControllerPtr AnimatorController::Load(const std::string& assetName) {
  try {
    return LoadOrThrow(assetName);
  } catch (const std::exception& e) {
    Log::Error(std::string("Animator: ") + e.what());
    return nullptr;
  }
}

}  // namespace engine

void nlohmann::adl_serializer<engine::AnimatorControllerPtr>::to_json(
    nlohmann::json& j, const engine::AnimatorControllerPtr& c) {
  // NameOf may write to the controller: one built inline has an empty name and gets a
  // "#animator:N" name here, which from_json can resolve later as long as someone still holds the
  // controller.
  j = c ? nlohmann::json(engine::Cache().NameOf(c)) : nlohmann::json(nullptr);
}

void nlohmann::adl_serializer<engine::AnimatorControllerPtr>::from_json(
    const nlohmann::json& j, engine::AnimatorControllerPtr& c) {
  // The cache is searched before LoadNamed is called, so a field naming a loaded asset shares that
  // object. An inline description builds a new controller each time.
  c = engine::Cache().FromJson(j, engine::LoadNamed, [](const nlohmann::json& d) {
    return engine::AnimatorController::FromJson(d);
  });
}
