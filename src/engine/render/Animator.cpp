#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {
// The blended value of a numeric track at `t`; keys are sorted by time.
std::vector<float> Sample(const std::vector<Animator::Key>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Animator::Key& a = keys[i - 1];
    const Animator::Key& b = keys[i];
    if (t > b.time) continue;
    float span = b.time - a.time;
    float f = span > 0 ? (t - a.time) / span : 1.f;
    std::vector<float> out(std::min(a.value.size(), b.value.size()));
    for (size_t k = 0; k < out.size(); ++k) out[k] = a.value[k] + (b.value[k] - a.value[k]) * f;
    return out;
  }
  return keys.back().value;
}

Vector3 AsVector3(const std::vector<float>& v, Vector3 fallback) {
  return v.size() >= 3 ? Vector3(v[0], v[1], v[2]) : fallback;
}
}  // namespace

void Animator::Key::describe(FieldVisitor& v) {
  v.field("time", time);
  v.field("value", value);
  v.field("sprite", sprite);
}

void Animator::Track::describe(FieldVisitor& v) {
  v.field("path", path);
  v.field("property", property);
  v.field("keys", keys);
}

void Animator::State::describe(FieldVisitor& v) {
  v.field("name", name);
  v.field("duration", duration);
  v.field("loop", loop);
  v.field("next", next);
  v.field("tracks", tracks);
}

void Animator::Transition::describe(FieldVisitor& v) {
  v.field("from", from);
  v.field("to", to);
  v.field("trigger", trigger);
  v.field("bool", boolean);
  v.field("value", value);
}

void Animator::describe(FieldVisitor& v) {
  v.field("defaultState", defaultState);
  v.field("states", states);
  v.field("transitions", transitions);
  v.field("speed", speed);
}

void Animator::OnEnable() {
  triggers_.clear();
  bools_.clear();
  current_ = -1;
  if (!defaultState.empty()) Play(defaultState);
}

const Animator::State* Animator::Find(const std::string& name) const {
  for (const State& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::Play(const std::string& stateName) {
  const State* state = Find(stateName);
  if (!state) {
    Log::Error("Animator on " + gameObject()->path() + ": no state '" + stateName + "'.");
    return;
  }
  current_ = static_cast<int>(state - states.data());
  time_ = 0;
  ApplyPose();
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return current_ >= 0 ? states[static_cast<size_t>(current_)].name : none;
}

void Animator::SetTrigger(const std::string& name) { triggers_.insert(name); }
void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

void Animator::SetBool(const std::string& name, bool value) {
  if (value)
    bools_.insert(name);
  else
    bools_.erase(name);
}

bool Animator::GetBool(const std::string& name) const { return bools_.count(name) > 0; }

void Animator::TakeTransitions() {
  const std::string& here = currentState();
  for (const Transition& t : transitions) {
    if (t.from != "Any" && t.from != here) continue;
    if (!t.trigger.empty()) {
      if (!triggers_.count(t.trigger)) continue;
      triggers_.erase(t.trigger);  // a trigger is used up by the transition it fires
    } else if (!t.boolean.empty()) {
      if (GetBool(t.boolean) != t.value || t.to == here) continue;
    } else {
      continue;
    }
    Play(t.to);
    return;
  }
}

void Animator::Update() {
  TakeTransitions();
  if (current_ < 0) return;
  const State& state = states[static_cast<size_t>(current_)];
  time_ += Time::deltaTime * speed;
  if (!state.loop && time_ >= state.duration && !state.next.empty()) {
    Play(state.next);
    return;
  }
  ApplyPose();
}

void Animator::ApplyPose() const {
  if (current_ < 0) return;
  const State& state = states[static_cast<size_t>(current_)];
  float t = time_;
  if (state.loop && state.duration > 0)
    t = std::fmod(t, state.duration);
  else
    t = std::min(t, state.duration);
  for (const Track& track : state.tracks)
    if (!track.keys.empty()) ApplyTrack(track, t);
}

void Animator::ApplyTrack(const Track& track, float t) const {
  Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
  if (!target) return;
  if (track.property == "sprite") {
    const Key* shown = &track.keys.front();
    for (const Key& k : track.keys)
      if (k.time <= t) shown = &k;
    if (auto* sr = target->gameObject()->GetComponent<SpriteRenderer>()) sr->sprite = shown->sprite;
    return;
  }
  std::vector<float> v = Sample(track.keys, t);
  if (track.property == "localPosition") {
    target->setLocalPosition(AsVector3(v, target->localPosition()));
  } else if (track.property == "localEulerAngles") {
    target->setLocalEulerAngles(AsVector3(v, target->localEulerAngles()));
  } else if (track.property == "localScale") {
    target->setLocalScale(AsVector3(v, target->localScale()));
  } else if (track.property == "color" && v.size() >= 4) {
    if (auto* sr = target->gameObject()->GetComponent<SpriteRenderer>())
      sr->color = Color(v[0], v[1], v[2], v[3]);
  }
}

SNIP_REGISTER_COMPONENT(Animator);

}  // namespace engine
