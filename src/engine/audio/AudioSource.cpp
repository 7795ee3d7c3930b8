/*
 * Drives one mixer voice from the component's fields. The first Play or setTime creates the voice,
 * Sync copies the fields into it, and LateUpdate repeats the copy so that changed fields and
 * movement reach the mixer. Disabling stops the voice but keeps it for the next Play; destruction
 * gives it back.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

SNIP_REGISTER_COMPONENT(AudioSource);

AudioSource::~AudioSource() { Release(); }

void AudioSource::describe(FieldVisitor& v) {
  v.field("clip", clip);
  v.field("volume", volume);
  v.field("pitch", pitch);
  v.field("loop", loop);
  v.field("playOnAwake", playOnAwake);
  v.field("outputAudioMixerGroup", outputAudioMixerGroup);
  v.field("spatialBlend", spatialBlend);
  v.field("minDistance", minDistance);
  v.field("maxDistance", maxDistance);
}

VoiceId AudioSource::Voice() {
  // mixer_ is set together with voice_, so a set voice_ implies a usable mixer_ and the other
  // methods test only voice_.
  if (!voice_) {
    mixer_ = &world().service<AudioSystem>().mixer();
    voice_ = mixer_->CreateVoice();
  }
  return voice_;
}

void AudioSource::Sync() {
  const VoiceId id = Voice();
  mixer_->SetClip(id, clip);
  mixer_->SetVolume(id, volume);
  mixer_->SetPitch(id, pitch);
  mixer_->SetLoop(id, loop);
  mixer_->SetGroup(id, outputAudioMixerGroup.get());
  mixer_->SetSpatialBlend(id, spatialBlend);
  if (spatialBlend > 0.f) {
    mixer_->SetPosition(id, transform()->position());
    mixer_->SetDistances(id, minDistance, maxDistance);
  }
}

void AudioSource::Play() {
  Sync();
  mixer_->Play(voice_);
}

void AudioSource::Stop() {
  if (voice_) mixer_->Stop(voice_);
}

bool AudioSource::isPlaying() const { return voice_ && mixer_->IsPlaying(voice_); }

float AudioSource::time() const { return voice_ ? mixer_->GetTime(voice_) : 0.f; }

void AudioSource::setTime(float seconds) {
  // Creates the voice if needed and gives it the current clip before the time is set.
  Sync();
  mixer_->SetTime(voice_, seconds);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
  if (voice_) Sync();
}

void AudioSource::OnDestroy() { Release(); }

void AudioSource::Release() {
  if (voice_) mixer_->DestroyVoice(voice_);
  // Cleared so that a second Release, from OnDestroy and then the destructor, does nothing.
  voice_ = {};
}

}  // namespace engine
