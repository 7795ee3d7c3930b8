/*
 * Plays a controller's states on a game object and its children. Awake loads the parameter
 * defaults and enters the default state; each Update then moves the clocks, takes the transitions
 * whose conditions hold, and writes the resulting pose. Entering a state resolves its curves to
 * target transforms once, and ApplyPose samples those bindings, blending with the state being left
 * while a fade runs. Parameters of all types live as floats in one array, in the controller's
 * order.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {

SNIP_REGISTER_COMPONENT(Animator);

namespace {
using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::Condition::Mode;
// currentStateName returns a reference, so its answer for no state has to outlive the call.
const std::string kNoState;

void Write(Transform* t, const AnimationClip::Curve& c, const float* v) {
  GameObject* o = t->gameObject();
  const std::string& p = c.property;
  if (p == "localPosition") {
    t->setLocalPosition({v[0], v[1], v[2]});
  } else if (p == "localEulerAngles") {
    t->setLocalEulerAngles({v[0], v[1], v[2]});
  } else if (p == "localScale") {
    t->setLocalScale({v[0], v[1], v[2]});
  } else if (p == "active") {
    // SetActive is called only on a real change, not on every frame the curve is sampled.
    if (o->activeSelf() != (v[0] > 0.5f)) o->SetActive(v[0] > 0.5f);
  } else if (p == "color") {
    Color color{v[0], v[1], v[2], v[3]};
    // The object may have either renderer or both; each one found gets the color.
    if (auto* s = o->GetComponent<SpriteRenderer>()) s->color = color;
    if (auto* m = o->GetComponent<MeshRenderer>()) m->tint = color;
  } else if (p == "sprite") {
    if (auto* s = o->GetComponent<SpriteRenderer>())
      s->sprite = c.sprites[static_cast<size_t>(std::clamp(v[0], 0.f, c.sprites.size() - 1.f))];
  } else if (p.rfind("material.", 0) == 0) {
    // substr(9) drops the "material." prefix and leaves the float's name.
    if (auto* r = o->GetComponent<MeshRenderer>())
      if (MaterialPtr m = r->material()) m->SetFloat(p.substr(9), v[0]);
  }
}
}  // namespace

void Animator::describe(FieldVisitor& v) {
  v.field("controller", controller);
  v.field("speed", speed);
  v.field("updateMode", updateMode);
}

void Animator::Awake() {
  values_.clear();
  // With no current state, Enter below cannot start a fade, and a missing controller leaves the
  // animator idle.
  state_ = -1;
  if (!controller) return;
  for (const auto& p : controller->parameters) values_.push_back(p.defaultValue);
  Enter(controller->defaultState, 0);
  // Shows the first pose at once, without waiting for an Update.
  ApplyPose();
}

void Animator::Update() {
  // Any mode other than this exact text follows the scaled game clock.
  Advance(updateMode == "UnscaledTime" ? Time::unscaledDeltaTime : Time::deltaTime);
}

int Animator::Parameter(const std::string& name, Type type) const {
  int index = controller ? controller->FindParameter(name) : -1;
  // A name with the wrong type counts as missing, so SetBool cannot write to a Float parameter.
  // The index is tested first, as it is -1 without a controller.
  if (index < 0 || controller->parameters[index].type != type) {
    Log::Warning("Animator on " + gameObject()->path() + ": no such parameter '" + name + "'");
    return -1;
  }
  return index;
}

void Animator::SetTrigger(const std::string& name) {
  // The trigger stays set until a transition that tests it is taken; TryTransitions clears it.
  if (int i = Parameter(name, Type::Trigger); i >= 0) values_[i] = 1;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (int i = Parameter(name, Type::Bool); i >= 0) values_[i] = value ? 1.f : 0.f;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (int i = Parameter(name, Type::Float); i >= 0) values_[i] = value;
}
float Animator::GetFloat(const std::string& name) const {
  int i = Parameter(name, Type::Float);
  return i >= 0 ? values_[i] : 0.f;
}

const std::string& Animator::currentStateName() const {
  return controller && state_ >= 0 ? controller->states[state_].name : kNoState;
}

float Animator::normalizedTime() const {
  if (!controller || state_ < 0) return 0;
  const AnimationClipPtr& clip = controller->states[state_].clip;
  // Not wrapped for loops: 0.75 seconds into a clip of 0.3 gives 2.5. A state without a clip
  // counts plain seconds, as if its length were 1.
  return clip ? time_ / clip->length : time_;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
  int index = controller ? controller->FindState(stateName) : -1;
  if (index < 0) {
    Log::Warning("Animator on " + gameObject()->path() + ": no state named '" + stateName + "'");
    return;
  }
  // A zero fade cuts over at once and drops any fade under way. Enter also resets the time, so the
  // requested start is set after it.
  Enter(index, 0);
  const AnimationClipPtr& clip = controller->states[index].clip;
  time_ = normalizedTime * (clip ? clip->length : 1.f);
  ApplyPose();
}

void Animator::Enter(int state, float fadeDuration) {
  // Only one earlier state is kept. A transition during a fade makes the state now being left the
  // previous one and forgets the older one.
  if (fadeDuration > 0 && state_ >= 0) {
    previous_ = state_;
    previousTime_ = time_;
    // The swap saves the old bindings and must come before Bind, which clears and refills
    // bindings_.
    previousBindings_.swap(bindings_);
    fade_ = 0;
    fadeDuration_ = fadeDuration;
  } else {
    // previousBindings_ may stay filled; ApplyPose reads it only while a fade runs.
    previous_ = -1;
    fadeDuration_ = 0;
  }
  state_ = state;
  time_ = 0;
  Bind(state, bindings_);
}

void Animator::Bind(int state, std::vector<Binding>& out) {
  out.clear();
  const AnimationClipPtr& clip = controller->states[state].clip;
  if (!clip) return;
  for (const auto& curve : clip->curves) {
    // Children are looked up only on entry, so one added later is not animated until the state is
    // entered again. A missing child loses just its own curve.
    Transform* target = curve.path.empty() ? transform() : transform()->Find(curve.path);
    if (!target) {
      Log::Warning("Animator on " + gameObject()->path() + ": no child '" + curve.path + "'");
      continue;
    }
    // The binding points into the clip's curve list, which must not change while the state is in
    // use.
    out.push_back({&curve, target});
  }
}

bool Animator::Holds(const AnimatorController::Transition& t) const {
  // Compared with the unwrapped time, so an exit time of 1.5 on a looping clip passes halfway
  // through its second round.
  if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
  // All conditions must hold; with none, the transition is ready as soon as its exit time allows.
  for (const auto& c : t.conditions) {
    float v = values_[c.parameter];
    bool ok = c.mode == Mode::If        ? v > 0.5f
              : c.mode == Mode::IfNot   ? v <= 0.5f
              : c.mode == Mode::Greater ? v > c.threshold
              : c.mode == Mode::Less    ? v < c.threshold
              : c.mode == Mode::Equals  ? v == c.threshold
                                        : v != c.threshold;
    if (!ok) return false;
  }
  return true;
}

bool Animator::TryTransitions() {
  // Transitions from any state first, as listed; then those of the current state.
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& t : controller->transitions) {
      // A from of -1 means any state. Such a transition is skipped when it leads to the current
      // state, or a condition that stays true would restart that state again and again.
      bool fromHere = pass == 0 ? t.from == -1 && t.to != state_ : t.from == state_;
      if (!fromHere || !Holds(t)) continue;
      // Only triggers named by the taken transition are used up; others wait for theirs.
      for (const auto& c : t.conditions)
        if (controller->parameters[c.parameter].type == Type::Trigger) values_[c.parameter] = 0;
      Enter(t.to, t.duration);
      return true;
    }
  return false;
}

float Animator::ClipTime(int state, float seconds) const {
  const AnimationClipPtr& clip = controller->states[state].clip;
  if (!clip) return 0;
  // At 0.75 seconds a looping clip of length 0.3 is sampled at 0.15, while one that does not loop
  // holds its end at 0.3.
  return clip->loop ? std::fmod(seconds, clip->length) : std::min(seconds, clip->length);
}

void Animator::Advance(float deltaTime) {
  if (!controller || state_ < 0) return;
  float step = deltaTime * speed;
  time_ += step * controller->states[state_].speed;
  if (fadeDuration_ > 0) {
    // The state being left keeps playing during the fade, at its own speed; the fade itself
    // follows only the animator's speed.
    previousTime_ += step * controller->states[previous_].speed;
    fade_ += step;
    if (fade_ >= fadeDuration_) {
      fadeDuration_ = 0;
      previous_ = -1;
    }
  }
  // A few transitions may chain in one frame (an exit-time state already past its end).
  int chained = 0;
  while (chained < 4 && TryTransitions()) ++chained;
  // Written once, after the transitions, so a state entered in this frame is already visible. The
  // limit of 4 above also ends a ring of transitions that all hold.
  ApplyPose();
}

void Animator::ApplyPose() {
  if (!controller || state_ < 0) return;
  float t = ClipTime(state_, time_);
  // The weight of the current state: 0.05 into a fade of 0.2 gives 0.25, and 1 means no fade.
  float w = fadeDuration_ > 0 ? std::clamp(fade_ / fadeDuration_, 0.f, 1.f) : 1.f;
  for (const Binding& b : bindings_) {
    if (!b.target) continue;
    // Room for two samples: the current state's in the first half, the previous state's in the
    // second.
    scratch_.assign(static_cast<size_t>(b.curve->width) * 2, 0.f);
    b.curve->Sample(t, scratch_.data());
    if (w < 1.f) {
      // Blend from the previous state's value of the same property, if it animated one.
      for (const Binding& p : previousBindings_) {
        // Bindings match by target and property, which also makes their widths equal. A property
        // the previous state did not animate takes its new value at full weight at once.
        if (p.target.get() != b.target.get() || p.curve->property != b.curve->property) continue;
        p.curve->Sample(ClipTime(previous_, previousTime_), scratch_.data() + b.curve->width);
        // Step curves switch to the new value immediately. Others move by weight: from 10 to 20 at
        // 0.25 gives 12.5.
        if (b.curve->interpolation != AnimationClip::Interpolation::Step)
          for (int k = 0; k < b.curve->width; ++k)
            scratch_[k] =
                scratch_[b.curve->width + k] + (scratch_[k] - scratch_[b.curve->width + k]) * w;
        break;
      }
    }
    Write(b.target, *b.curve, scratch_.data());
  }
}

}  // namespace engine
