#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/AnimationClip.h"

namespace engine {

// Named states with clips, parameters, and the transitions between states. Data:
//   { "parameters": [ { "name": "Cut", "type": "Trigger" }, { "name": "open", "type": "Bool" } ],
//     "defaultState": "Idle",
//     "states": [ { "name": "Idle", "clip": null }, { "name": "Cut", "clip": { ...clip... } } ],
//     "transitions": [
//       { "from": "Any", "to": "Cut", "when": ["Cut"] },
//       { "from": "Cut", "to": "Idle", "exitTime": 1, "duration": 0.1 } ] }
// Parameter types: Trigger, Bool, Float, Int (with an optional "default"). A condition is a
// parameter name (trigger set or bool true), "!name" (false), or "name > 1", "name < 1",
// "name == 1", "name != 1". "exitTime" (a share of the state's clip) makes the transition wait
// for it; "duration" cross-fades over that many seconds.
class AnimatorController {
 public:
  enum class ParameterType { Trigger, Bool, Float, Int };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0;
  };
  struct Condition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameter = 0;
    Mode mode = Mode::If;
    float threshold = 0;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
  };
  struct State {
    std::string name;
    AnimationClipPtr clip;  // may be null: nothing animates in this state
    float speed = 1;
  };

  std::string name;
  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  int defaultState = 0;

  // -1 when there is none of that name.
  int FindState(const std::string& stateName) const;
  int FindParameter(const std::string& parameterName) const;

  // Throws std::invalid_argument naming the bad member.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& data);
  // Controllers by asset name ("animators/scissors.json"), loaded once; nullptr and one logged
  // error when it cannot be loaded.
  static std::shared_ptr<AnimatorController> Load(const std::string& assetName);
  static std::shared_ptr<AnimatorController> LoadOrThrow(const std::string& assetName);
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

}  // namespace engine

// A controller field in data: an asset name, an inline description, or null.
template <>
struct nlohmann::adl_serializer<engine::AnimatorControllerPtr> {
  static void to_json(nlohmann::json& j, const engine::AnimatorControllerPtr& c);
  static void from_json(const nlohmann::json& j, engine::AnimatorControllerPtr& c);
  template <class BasicJson>
  static void to_json(BasicJson& j, const engine::AnimatorControllerPtr& c) {
    nlohmann::json plain;
    to_json(plain, c);
    j = BasicJson::parse(plain.dump());
  }
  template <class BasicJson>
  static void from_json(const BasicJson& j, engine::AnimatorControllerPtr& c) {
    from_json(nlohmann::json::parse(j.dump()), c);
  }
};
