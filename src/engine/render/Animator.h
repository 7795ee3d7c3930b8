#pragma once
#include <string>
#include <vector>

#include "engine/render/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

// Plays an AnimatorController on this object and its children: the current state's clip runs,
// parameters (triggers, booleans, numbers) pick the transitions, and a transition with a
// duration cross-fades the two states' values.
class Animator : public Component {
 public:
  AnimatorControllerPtr controller;
  float speed = 1;
  // "Normal" follows game time; "UnscaledTime" ignores slow motion and pauses.
  std::string updateMode = "Normal";

  void describe(FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  void SetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;

  // Jumps to a state at a share of its clip.
  void Play(const std::string& stateName, float normalizedTime = 0);
  // Advances by `deltaTime` seconds (Update does this with the frame time) and applies.
  void Advance(float deltaTime);
  const std::string& currentStateName() const;
  // Share of the current state's clip played (loops count on: 1.5 is half way through the
  // second loop).
  float normalizedTime() const;

 private:
  struct Binding {
    const AnimationClip::Curve* curve;
    Ref<Transform> target;
  };
  int Parameter(const std::string& name, AnimatorController::ParameterType type) const;
  void Enter(int state, float fadeDuration);
  bool TryTransitions();
  bool Holds(const AnimatorController::Transition& t) const;
  void Bind(int state, std::vector<Binding>& out);
  float ClipTime(int state, float seconds) const;
  void ApplyPose();

  std::vector<float> values_;
  int state_ = -1;
  float time_ = 0;
  int previous_ = -1;
  float previousTime_ = 0;
  float fade_ = 0;
  float fadeDuration_ = 0;
  std::vector<Binding> bindings_;
  std::vector<Binding> previousBindings_;
  std::vector<float> scratch_;
};

}  // namespace engine
