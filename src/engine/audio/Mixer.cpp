/*
 * Mixes the live voices into clamped stereo output. Callers hold a VoiceId, a slot index plus a
 * generation, and voice calls look it up under one mutex, so a render on another thread does not
 * meet a half-made change and a stale id does nothing. Render and Advance run the same voice code,
 * with and without a buffer, so playback keeps time whether or not it is heard.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

Mixer::Mixer(int frequency) : frequency_(frequency) {
  if (frequency_ <= 0) throw std::invalid_argument("mixer frequency must be positive");
  // Master comes first and has no parent. AddGroup accepts only an existing parent, so the groups
  // form a tree without cycles.
  groups_.push_back(std::make_unique<MixerGroup>(MASTER_GROUP, nullptr));
  context_.outputFrequency = frequency_;
  context_.master = groups_.front().get();
}

MixerGroup& Mixer::AddGroup(const std::string& name, const std::string& parent) {
  std::lock_guard lock(mutex_);
  const auto named = [](const std::string& n) {
    return [&n](const std::unique_ptr<MixerGroup>& g) { return g->name() == n; };
  };
  if (std::any_of(groups_.begin(), groups_.end(), named(name)))
    throw std::invalid_argument("mixer group \"" + name + "\" already exists");
  const auto p = std::find_if(groups_.begin(), groups_.end(), named(parent));
  if (p == groups_.end())
    throw std::invalid_argument("mixer group \"" + name + "\": unknown parent \"" + parent + "\"");
  groups_.push_back(std::make_unique<MixerGroup>(name, p->get()));
  // Groups are held by pointer, so references handed out stay valid when the vector grows.
  return *groups_.back();
}

MixerGroup* Mixer::FindGroup(const std::string& name) const {
  std::lock_guard lock(mutex_);
  for (const auto& g : groups_)
    if (g->name() == name) return g.get();
  return nullptr;
}

VoiceId Mixer::CreateVoice() {
  std::lock_guard lock(mutex_);
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.voice = Voice{};
  slot.live = true;
  // A new generation makes old ids for a reused slot stop matching: once slot 3 goes from
  // generation 1 to 2, the id 3/1 finds nothing. Zero is skipped when the counter wraps, so no
  // live voice carries it.
  if (++slot.generation == 0) slot.generation = 1;
  return {index, slot.generation};
}

void Mixer::DestroyVoice(VoiceId id) {
  std::lock_guard lock(mutex_);
  // A second destroy of the same id ends here; otherwise the slot would be listed free twice and
  // given to two voices.
  if (!Find(id)) return;
  Slot& slot = slots_[id.index];
  slot.live = false;
  slot.voice = Voice{};
  freeSlots_.push_back(id.index);
}

// The caller must hold mutex_ and use the pointer only while it does, since another thread could
// destroy the voice afterwards.
Voice* Mixer::Find(VoiceId id) {
  if (!id || id.index >= slots_.size()) return nullptr;
  Slot& slot = slots_[id.index];
  return slot.live && slot.generation == id.generation ? &slot.voice : nullptr;
}

const Voice* Mixer::Find(VoiceId id) const {
  if (!id || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  return slot.live && slot.generation == id.generation ? &slot.voice : nullptr;
}

// The lock covers both lookup and change. A render waits meanwhile, so changes should stay short
// and not call back into the mixer.
template <typename Change>
void Mixer::Modify(VoiceId id, Change change) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) change(*v);
}

void Mixer::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
  // Called outside the lock, so any work data does here does not hold up a render.
  if (playedLive_ && clip) clip->data();
  Modify(id, [&](Voice& v) { v.clip = std::move(clip); });
}
void Mixer::SetVolume(VoiceId id, float volume) {
  Modify(id, [=](Voice& v) { v.volume = volume; });
}
void Mixer::SetPitch(VoiceId id, float pitch) {
  Modify(id, [=](Voice& v) { v.pitch = pitch; });
}
void Mixer::SetLoop(VoiceId id, bool loop) {
  Modify(id, [=](Voice& v) { v.loop = loop; });
}
void Mixer::SetGroup(VoiceId id, const MixerGroup* group) {
  Modify(id, [=](Voice& v) { v.group = group; });
}
void Mixer::SetSpatialBlend(VoiceId id, float blend) {
  Modify(id, [=](Voice& v) { v.spatialBlend = blend; });
}
void Mixer::SetPosition(VoiceId id, Vector3 position) {
  Modify(id, [=](Voice& v) { v.position = position; });
}
void Mixer::SetDistances(VoiceId id, float min, float max) {
  // One change for both, so a render never sees a new minimum with an old maximum.
  Modify(id, [=](Voice& v) {
    v.minDistance = min;
    v.maxDistance = max;
  });
}
void Mixer::Play(VoiceId id) {
  Modify(id, [](Voice& v) { v.Start(); });
}
void Mixer::Stop(VoiceId id) {
  Modify(id, [](Voice& v) { v.Stop(); });
}
void Mixer::SetTime(VoiceId id, float seconds) {
  Modify(id, [=](Voice& v) { v.setTime(seconds); });
}

bool Mixer::IsPlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v && v->playing();
}

float Mixer::GetTime(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v ? v->time() : 0.f;
}

void Mixer::SetListenerPosition(Vector3 position) {
  std::lock_guard lock(mutex_);
  context_.listener = position;
}

int Mixer::PlayingVoiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                        [](const Slot& s) { return s.live && s.voice.playing(); }));
}

// The caller holds mutex_. Voices add to the buffer, so it is cleared first, and clamping waits
// for the full sum: 0.8 + 0.7 - 0.6 gives 0.9, where clamping after each voice would give 0.4.
void Mixer::RenderLocked(float* interleaved, int frames) {
  const std::size_t count = static_cast<std::size_t>(std::max(frames, 0)) * CHANNELS;
  std::fill(interleaved, interleaved + count, 0.f);
  for (Slot& slot : slots_)
    if (slot.live) slot.voice.MixInto(interleaved, frames, context_);
  for (std::size_t i = 0; i < count; ++i) interleaved[i] = std::clamp(interleaved[i], -1.f, 1.f);
}

void Mixer::Render(float* interleaved, int frames) {
  std::lock_guard lock(mutex_);
  RenderLocked(interleaved, frames);
}

void Mixer::Advance(int frames) {
  std::lock_guard lock(mutex_);
  // The null buffer moves the voices on without writing samples.
  for (Slot& slot : slots_)
    if (slot.live) slot.voice.MixInto(nullptr, frames, context_);
}

void Mixer::Render(std::int16_t* interleaved, int frames) {
  std::lock_guard lock(mutex_);
  const std::size_t count = static_cast<std::size_t>(std::max(frames, 0)) * CHANNELS;
  // Only grows, so later renders of the same size or smaller do not allocate under the lock.
  if (scratch_.size() < count) scratch_.resize(count);
  RenderLocked(scratch_.data(), frames);
  // RenderLocked has clamped the samples, so the product stays within -32767 ... 32767 and fits
  // the cast; 0.5 becomes 16384.
  for (std::size_t i = 0; i < count; ++i)
    interleaved[i] = static_cast<std::int16_t>(std::lround(scratch_[i] * 32767.f));
}

}  // namespace engine
