#pragma once
// One sound of the game: its clips and the rules for playing them (how a clip is picked, how
// soon it may play again, how many copies may sound at once). Effects are authored assets,
// loaded once per world by SoundEffectLibrary; game code only calls Play.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/math/Vector.h"

namespace engine {
class AudioClipLibrary;
class AudioSource;
class Mixer;
}  // namespace engine

namespace game {

class SoundEffect {
 public:
  enum class Mode { Random, RandomNonLast, SequentialAutoReset };
  enum class ConcurrentLimit { None, DontPlay, RestartOldest };
  static constexpr float MIN_PITCH = -3.f;
  static constexpr float MAX_PITCH = 3.f;

  std::string name;  // the asset's name, for messages
  float volume = 1.f;
  float minDelay = 0.f;
  ConcurrentLimit concurrentLimit = ConcurrentLimit::None;
  int maxConcurrentSounds = 1;  // 0: unlimited
  float sequentialResetTime = 1.f;
  Mode mode = Mode::Random;
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  engine::AudioMixerGroup mixerAttach;
  bool looping = false;
  float pitch = 1.f;
  int lastIndex = -1;
  float nextResetTime = 0.f;
  float lastPlayTime = 0.f;

  // The source used, or nullptr when the play is refused (too soon, or at a DontPlay limit).
  engine::AudioSource* Play();
  engine::AudioSource* Play(int index);
  // On a 3D source at a world position, with its own pitch.
  engine::AudioSource* Play3D(engine::Vector3 position, float pitch);
  void StopAll();

  // Reads an effect file; throws engine::AudioDataError naming the file and the field.
  static std::shared_ptr<SoundEffect> FromJson(const nlohmann::json& json, const std::string& file,
                                               engine::AudioClipLibrary& clipLibrary,
                                               const engine::Mixer& mixer);

 private:
  int PickIndex();
  bool WarnWithoutClips() const;
};

}  // namespace game
