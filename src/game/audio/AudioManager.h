#pragma once
// Plays every sound effect: a growing pool of 2D sources under the main camera and of 3D
// sources under itself, the effect each source played last (for the concurrency limits), the
// player's sound and music switches, and music ducking. One instance for the whole run.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/audio/SoundEffect.h"
#include "game/services/Singleton.h"

namespace game {

class AudioManager : public Singleton<AudioManager> {
 public:
  static constexpr const char* SOURCES_NAME = "AUDIO_SOURCES";
  static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
  static constexpr float MUSIC_FADE_TIME = 0.2f;

  struct SourceEffect {
    engine::Ref<engine::AudioSource> source;
    const SoundEffect* effect = nullptr;
  };

  engine::Ref<engine::AudioSource> music;
  engine::Ref<engine::GameObject> sourcesGO;
  std::vector<engine::Ref<engine::AudioSource>> audioSources;
  std::vector<engine::Ref<engine::AudioSource>> audioSources3D;
  // In the order sources were first recorded; a source appears once.
  std::vector<SourceEffect> sourceEffectMap;
  float soundVolume = 1.f;
  float musicVolume = 1.f;
  float defaultMusicVolume = 1.f;
  float musicFadeVolume = 1.f;

  float FinalMusicVolume() const { return musicVolume * musicFadeVolume; }

  engine::AudioSource* GetFreeAudioSource(const SoundEffect& effect);
  engine::AudioSource* GetFreeAudioSource3D(const SoundEffect& effect);
  bool IsBelowConcurrentLimit(const SoundEffect& effect) const;
  engine::AudioSource* GetOldestSource(const SoundEffect& effect) const;
  void StopAllSourcesOfEffect(const SoundEffect& effect);
  float GetSoundVolume() const { return soundVolume; }
  void UpdateMusicVolume();
  void OnSoundStateChanged(bool state);
  void OnMusicStateChanged(bool state);
  void FadeOutMusicTemporarily(float duration);
  void ClearReferences();
  void Init();

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::AudioSource* TakeFreeSource(std::vector<engine::Ref<engine::AudioSource>>& pool,
                                      const SoundEffect& effect, bool placed);
  engine::AudioSource* CreateSource(bool placed);
  void Record(engine::AudioSource* source, const SoundEffect& effect);
  void FadeMusicTo(float target);

  engine::Event<const std::string&>::Token sceneLoadedToken_ = 0;
};

}  // namespace game
