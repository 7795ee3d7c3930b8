/*
 * Hands out audio sources to sound effects and controls the music volume. A request takes an idle
 * source from a pool, or makes one when none is idle, and records which effect took it; the limit
 * check, the search for the oldest source and the stop-all call read that record. Awake prepares
 * the container object and repeats this after each scene load, once the old references are
 * dropped. Music volume is the switch level times the fade level, so switching and ducking never
 * overwrite each other.
 */
#include "game/audio/AudioManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/services/PersistentData.h"

namespace game {

SNIP_REGISTER_COMPONENT(AudioManager);

namespace {

// Depth-first search that tests a parent before its children. An inactive or dying object ends the
// search of its whole subtree, so a tagged child below it is not found.
engine::GameObject* FindTagged(engine::GameObject* object, const std::string& tag) {
  if (!object->activeInHierarchy() || object->isDestroying()) return nullptr;
  if (object->CompareTag(tag)) return object;
  for (engine::Transform* child : object->transform()->children())
    if (engine::GameObject* found = FindTagged(child->gameObject(), tag)) return found;
  return nullptr;
}

engine::GameObject* FindMainCamera(engine::World& world) {
  for (engine::Scene* scene : world.loadedScenes())
    for (engine::GameObject* root : scene->rootObjects())
      if (engine::GameObject* found = FindTagged(root, AudioManager::MAIN_CAMERA_TAG)) return found;
  return nullptr;
}

// A reference can still resolve while its object is being destroyed; counting that as dead keeps
// Init from reusing a container that is about to vanish.
bool Alive(const engine::Ref<engine::GameObject>& object) {
  return object && !object->isDestroying();
}

}  // namespace

void AudioManager::describe(engine::FieldVisitor& v) {
  v.field("music", music);
  v.field("sourcesGO", sourcesGO);
}

void AudioManager::Awake() {
  Init();
  // The handler captures this, so its token is kept for OnDestroy to remove it.
  sceneLoadedToken_ = world().sceneLoaded.Add([this](const std::string&) {
    ClearReferences();
    Init();
  });
}

void AudioManager::Start() {
  // A music source set in the data wins; the main camera's own source is only the fallback.
  if (!music) {
    if (engine::GameObject* camera = FindMainCamera(world()))
      music = camera->GetComponent<engine::AudioSource>();
  }
  if (!music) return;
  // The authored volume becomes the level that "music on" restores later, so it must be read
  // before UpdateMusicVolume overwrites it.
  defaultMusicVolume = music->volume;
  // The saved switch is applied before the loop starts (the scene's source does not play on
  // awake), so music that is off never sounds, not even for a few milliseconds.
  musicVolume = PersistentData::LoadMusicState() ? defaultMusicVolume : 0.f;
  UpdateMusicVolume();
  if (!music->isPlaying()) music->Play();
}

void AudioManager::OnDestroy() {
  world().sceneLoaded.Remove(sceneLoadedToken_);
  // Ends the fades and the delayed restore, which carry this object as target and capture it.
  engine::tween::Kill(this);
  Singleton<AudioManager>::OnDestroy();
}

void AudioManager::Init() {
  // A living container is kept, so Init can be called repeatedly without making a second one.
  if (Alive(sourcesGO)) return;
  engine::GameObject* camera = FindMainCamera(world());
  if (camera) {
    if (engine::Transform* found = camera->transform()->Find(SOURCES_NAME)) {
      sourcesGO = found->gameObject();
      return;
    }
  }
  // Without a camera the container stays at the root, so sounds still play.
  sourcesGO = world().CreateGameObject(SOURCES_NAME, camera ? camera->transform() : nullptr);
}

// Only forgets the sources; none is stopped or destroyed here.
void AudioManager::ClearReferences() {
  audioSources.clear();
  audioSources3D.clear();
  sourceEffectMap.clear();
}

// Counts the playing sources whose latest effect is this one; a source since taken by another
// effect no longer counts. With a maximum of 2, one playing source gives true and the second gives
// false. A maximum of 0 means no limit.
bool AudioManager::IsBelowConcurrentLimit(const SoundEffect& effect) const {
  if (effect.maxConcurrentSounds == 0) return true;
  int playing = 0;
  for (const SourceEffect& entry : sourceEffectMap) {
    if (entry.effect != &effect || !entry.source || !entry.source->isPlaying()) continue;
    if (++playing >= effect.maxConcurrentSounds) return false;
  }
  return true;
}

// Returns an idle source of this effect at once, otherwise the one furthest into playback: of
// sources at 0.4 and 1.2 seconds, the second. The result is null when the effect has no recorded
// source.
engine::AudioSource* AudioManager::GetOldestSource(const SoundEffect& effect) const {
  engine::AudioSource* oldest = nullptr;
  for (const SourceEffect& entry : sourceEffectMap) {
    engine::AudioSource* source = entry.source.get();
    if (entry.effect != &effect || !source) continue;
    if (!source->isPlaying()) return source;
    if (!oldest || source->time() > oldest->time()) oldest = source;
  }
  return oldest;
}

void AudioManager::StopAllSourcesOfEffect(const SoundEffect& effect) {
  for (const SourceEffect& entry : sourceEffectMap)
    if (entry.effect == &effect && entry.source && entry.source->isPlaying()) entry.source->Stop();
}

engine::AudioSource* AudioManager::GetFreeAudioSource(const SoundEffect& effect) {
  // At the limit the caller gets a source that may still be playing and starts it again. It needs
  // no new record, because its entry already names this effect.
  if (effect.concurrentLimit == SoundEffect::ConcurrentLimit::RestartOldest &&
      !IsBelowConcurrentLimit(effect))
    return GetOldestSource(effect);
  return TakeFreeSource(audioSources, effect, false);
}

engine::AudioSource* AudioManager::GetFreeAudioSource3D(const SoundEffect& effect) {
  if (effect.concurrentLimit == SoundEffect::ConcurrentLimit::RestartOldest &&
      !IsBelowConcurrentLimit(effect))
    return GetOldestSource(effect);
  return TakeFreeSource(audioSources3D, effect, true);
}

engine::AudioSource* AudioManager::TakeFreeSource(
    std::vector<engine::Ref<engine::AudioSource>>& pool, const SoundEffect& effect, bool placed) {
  engine::AudioSource* free = nullptr;
  // References to destroyed sources test false and are passed over. The pool grows only when every
  // usable source is playing.
  for (const auto& source : pool) {
    if (source && !source->isPlaying()) {
      free = source.get();
      break;
    }
  }
  if (!free) {
    free = CreateSource(placed);
    pool.push_back(free);
  }
  free->volume = soundVolume;
  Record(free, effect);
  return free;
}

// Placed sources each get an object of their own, because Play3D moves the transform. The others
// share the one container object.
engine::AudioSource* AudioManager::CreateSource(bool placed) {
  engine::AudioSource* source = nullptr;
  if (placed) {
    engine::GameObject* holder = world().CreateGameObject("AudioSource3D", transform());
    source = holder->AddComponent<engine::AudioSource>();
    source->spatialBlend = 1.f;
  } else {
    // The container may have died since the last call, so it is checked again before use.
    Init();
    source = sourcesGO->AddComponent<engine::AudioSource>();
  }
  source->playOnAwake = false;
  return source;
}

// Overwrites the source's existing entry instead of adding another, which keeps one entry per
// source and the limit count right. The stored effect pointer is only compared, never followed, by
// this class.
void AudioManager::Record(engine::AudioSource* source, const SoundEffect& effect) {
  for (SourceEffect& entry : sourceEffectMap) {
    if (entry.source.get() == source) {
      entry.effect = &effect;
      return;
    }
  }
  sourceEffectMap.push_back({source, &effect});
}

void AudioManager::UpdateMusicVolume() {
  if (music) music->volume = FinalMusicVolume();
}

// Takes effect from the next play; sources already sounding keep their volume.
void AudioManager::OnSoundStateChanged(bool state) { soundVolume = state ? 1.f : 0.f; }

void AudioManager::OnMusicStateChanged(bool state) {
  // The fade level is left alone: with a default of 0.6 and a fade at 0.5, switching on gives 0.3.
  musicVolume = state ? defaultMusicVolume : 0.f;
  UpdateMusicVolume();
}

// Starts from the current fade level, so a fade that replaces another continues without a jump.
void AudioManager::FadeMusicTo(float target) {
  engine::tween::To([this] { return musicFadeVolume; },
                    [this](float v) {
                      musicFadeVolume = v;
                      UpdateMusicVolume();
                    },
                    target, MUSIC_FADE_TIME)
      ->SetTarget(this)
      ->SetLink(lifetime());
}

void AudioManager::FadeOutMusicTemporarily(float duration) {
  // A new duck replaces a running one, so an earlier restore cannot cut it short.
  engine::tween::Kill(this);
  // The delay counts from this call, fade-out included: with a duration of 2 seconds the music is
  // down after 0.2, starts to return at 2 and is back at 2.2.
  FadeMusicTo(0.f);
  engine::tween::DelayedCall(
      duration, [this] { FadeMusicTo(1.f); }, true)
      ->SetTarget(this)
      ->SetLink(lifetime());
}

}  // namespace game
