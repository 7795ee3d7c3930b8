/*
 * Decides whether and how an effect sounds, and builds effects from JSON. A play checks for clips,
 * the minimum delay and the concurrency limit, then borrows a source from the audio manager, sets
 * it up and starts it. The last index and times live in the effect itself, so everyone sharing the
 * effect also shares its delay and its clip sequence.
 */
#include "game/audio/SoundEffect.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioJsonReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/audio/AudioManager.h"
#include "engine/math/GameRandom.h"
#include "game/audio/FeedbackLog.h"

namespace game {

namespace {

// A missing mode reads as Random. An unknown one makes fail throw, which is why no return follows
// it.
SoundEffect::Mode ReadMode(engine::AudioJsonReader& r) {
  const std::string text = r.text("mode", "Random");
  if (text == "Random") return SoundEffect::Mode::Random;
  if (text == "RandomNonLast") return SoundEffect::Mode::RandomNonLast;
  if (text == "SequentialAutoReset") return SoundEffect::Mode::SequentialAutoReset;
  r.fail("mode", "unknown mode \"" + text + "\" (Random, RandomNonLast, SequentialAutoReset)");
}

SoundEffect::ConcurrentLimit ReadLimit(engine::AudioJsonReader& r) {
  const std::string text = r.text("concurrentLimit", "None");
  if (text == "None") return SoundEffect::ConcurrentLimit::None;
  if (text == "DontPlay") return SoundEffect::ConcurrentLimit::DontPlay;
  if (text == "RestartOldest") return SoundEffect::ConcurrentLimit::RestartOldest;
  r.fail("concurrentLimit", "unknown limit \"" + text + "\" (None, DontPlay, RestartOldest)");
}

}  // namespace

// True tells the caller to give up the play.
bool SoundEffect::WarnWithoutClips() const {
  if (!clips.empty()) return false;
  engine::Log::Warning("Trying to play sound effect " + name + ", but no clips are assigned");
  return true;
}

// Play3D uses the result without clamping, so it must stay inside the clip list whenever there are
// clips.
int SoundEffect::PickIndex() {
  const int count = static_cast<int>(clips.size());
  int index = GameRandom::Range(0, count);
  // With a single clip the redraw loop could never find a different index, hence the minimum of
  // two.
  if (mode == Mode::RandomNonLast && count >= 2)
    while (index == lastIndex) index = GameRandom::Range(0, count);
  if (mode == Mode::SequentialAutoReset) {
    const float now = engine::Time::time;
    // Each pick pushes the reset time forward. With three clips and a reset time of 1, picks at 5,
    // 5.5, 6.2 and 7 seconds give 0, 1, 2 and 2 again; the next reset is then due at 8, so a pick
    // at 8.1 gives 0.
    if (now >= nextResetTime) {
      lastIndex = -1;
      index = 0;
    } else {
      index = lastIndex + 1;
    }
    // A sequence longer than the clip list keeps repeating the last clip.
    index = std::min(index, count - 1);
    nextResetTime = now + sequentialResetTime;
  }
  return index;
}

engine::AudioSource* SoundEffect::Play() { return Play(PickIndex()); }

engine::AudioSource* SoundEffect::Play(int index) {
  if (WarnWithoutClips()) return nullptr;
  // Out-of-range requests take the nearest clip: with three clips, 7 becomes 2 and -1 becomes 0.
  // The clip check above must come first, as an empty list leaves no valid range.
  index = std::clamp(index, 0, static_cast<int>(clips.size()) - 1);
  const float now = engine::Time::time;
  // With a last play at 10 and a minimum delay of 0.2, a call at 10.1 is refused and one at 10.3
  // goes on.
  if (now < lastPlayTime + minDelay) return nullptr;
  // A play refused by the limit below still counts as the last play.
  lastPlayTime = now;
  AudioManager* manager = AudioManager::Instance();
  if (!manager) return nullptr;
  if (concurrentLimit == ConcurrentLimit::DontPlay && !manager->IsBelowConcurrentLimit(*this))
    return nullptr;
  // Stored only after the checks, so a refused play does not move a running sequence forward.
  lastIndex = index;
  engine::AudioSource* source = manager->GetFreeAudioSource(*this);
  if (!source) return nullptr;
  source->transform()->setLocalPosition(engine::Vector3());
  // The source may have served another effect before, so its clip, volume, mixer group, loop flag
  // and pitch are all written again.
  source->clip = clips[static_cast<std::size_t>(index)];
  source->volume = volume * manager->GetSoundVolume();
  source->outputAudioMixerGroup = mixerAttach;
  source->loop = looping;
  // The file may give a pitch from -10 to 10, but playback is held to -3 to 3, so 5 plays as 3.
  source->pitch = std::clamp(pitch, MIN_PITCH, MAX_PITCH);
  source->Play();
  FeedbackLog::Sound(name);
  return source;
}

// Follows the same checks as Play but always picks the clip itself and uses the given pitch
// unclamped.
engine::AudioSource* SoundEffect::Play3D(engine::Vector3 position, float playPitch) {
  if (WarnWithoutClips()) return nullptr;
  const float now = engine::Time::time;
  if (now < lastPlayTime + minDelay) return nullptr;
  AudioManager* manager = AudioManager::Instance();
  if (!manager) return nullptr;
  if (concurrentLimit == ConcurrentLimit::DontPlay && !manager->IsBelowConcurrentLimit(*this))
    return nullptr;
  // Set after the limit check, so unlike in Play, a play refused by the limit does not restart the
  // delay.
  lastPlayTime = now;
  const int index = PickIndex();
  lastIndex = index;
  engine::AudioSource* source = manager->GetFreeAudioSource3D(*this);
  if (!source) return nullptr;
  source->transform()->setPosition(position);
  source->clip = clips[static_cast<std::size_t>(index)];
  source->volume = volume * manager->GetSoundVolume();
  source->pitch = playPitch;
  source->Play();
  FeedbackLog::Sound(name);
  return source;
}

// Reaches only the sources whose latest recorded effect is this one.
void SoundEffect::StopAll() {
  if (AudioManager* manager = AudioManager::Instance()) manager->StopAllSourcesOfEffect(*this);
}

std::shared_ptr<SoundEffect> SoundEffect::FromJson(const nlohmann::json& json,
                                                   const std::string& file,
                                                   engine::AudioClipLibrary& clipLibrary,
                                                   const engine::Mixer& mixer) {
  engine::AudioJsonReader r(json, file);
  auto effect = std::make_shared<SoundEffect>();
  // The name is the file name without folder or extension: sounds/pop.json gives pop.
  effect->name = std::filesystem::path(file).stem().string();
  r.text("description", "");
  effect->volume = r.number("volume", effect->volume, 0.f, 4.f);
  effect->minDelay = r.number("minDelay", effect->minDelay, 0.f, 60.f);
  effect->concurrentLimit = ReadLimit(r);
  effect->maxConcurrentSounds =
      r.integer("maxConcurrentSounds", effect->maxConcurrentSounds, 0, 64);
  effect->sequentialResetTime =
      r.number("sequentialResetTime", effect->sequentialResetTime, 0.f, 60.f);
  effect->mode = ReadMode(r);
  const std::string group = r.text("mixerAttach", "");
  // No group name leaves the default mixer group; a name the mixer does not know fails the load.
  if (!group.empty()) {
    const engine::MixerGroup* found = mixer.FindGroup(group);
    if (!found) r.fail("mixerAttach", "no mixer group named \"" + group + "\"");
    effect->mixerAttach = engine::AudioMixerGroup(found);
  }
  effect->looping = r.boolean("looping", effect->looping);
  effect->pitch = r.number("pitch", effect->pitch, -10.f, 10.f);
  const nlohmann::json* clips = r.raw("clips");
  // The list is required, but an empty one loads; playing such an effect then only logs a warning.
  if (!clips || !clips->is_array()) r.fail("clips", "expected a list of clips");
  for (std::size_t i = 0; i < clips->size(); ++i)
    effect->clips.push_back(clipLibrary.FromJson((*clips)[i], file,
                                                 "clips[" + std::to_string(i) + "]",
                                                 effect->name + "_" + std::to_string(i)));
  r.finish();
  return effect;
}

}  // namespace game
