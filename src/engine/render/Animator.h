#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// Named states that play transform and sprite animations authored in data; triggers and
// booleans move between them.
//
//   { "type": "Animator", "defaultState": "Idle",
//     "states": [
//       { "name": "Idle", "loop": true, "duration": 1, "tracks": [
//           { "path": "Blade", "property": "localEulerAngles",
//             "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.5, "value": [0, 0, 20] } ] }
//             ] },
//       { "name": "Cut", "duration": 0.3, "next": "Idle", "tracks": [ ... ] } ],
//     "transitions": [ { "from": "Any", "to": "Cut", "trigger": "Cut" },
//                      { "from": "Idle", "to": "Open", "bool": "open", "value": true } ] }
//
// Track properties: "localPosition", "localEulerAngles", "localScale" (three numbers, blended
// linearly between keys), "color" (four numbers, the SpriteRenderer's colour) and "sprite" (keys
// with a "sprite", shown from their time on). `path` is a child path, empty for this object.
// A state that does not loop holds its last pose, or goes on to `next` when it ends. Enabling
// the animator (or its object) starts the default state again with every parameter cleared.
class Animator : public Component {
 public:
  struct Key {
    float time = 0;
    std::vector<float> value;
    Sprite sprite;
    void describe(FieldVisitor& v);
  };
  struct Track {
    std::string path;
    std::string property;
    std::vector<Key> keys;
    void describe(FieldVisitor& v);
  };
  struct State {
    std::string name;
    float duration = 1;
    bool loop = false;
    std::string next;
    std::vector<Track> tracks;
    void describe(FieldVisitor& v);
  };
  // From `from` ("Any": from every state) to `to` when its trigger is set, or when its boolean
  // has `value`.
  struct Transition {
    std::string from = "Any";
    std::string to;
    std::string trigger;
    std::string boolean;
    bool value = true;
    void describe(FieldVisitor& v);
  };

  std::string defaultState;
  std::vector<State> states;
  std::vector<Transition> transitions;
  float speed = 1;

  void describe(FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  // Starts a state from its beginning; an unknown name is logged and ignored.
  void Play(const std::string& stateName);
  const std::string& currentState() const;
  float stateTime() const { return time_; }

 private:
  const State* Find(const std::string& name) const;
  void TakeTransitions();
  void ApplyPose() const;
  void ApplyTrack(const Track& track, float t) const;

  int current_ = -1;
  float time_ = 0;
  std::set<std::string> triggers_;
  std::set<std::string> bools_;
};

}  // namespace engine
