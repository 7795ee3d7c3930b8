#pragma once
#include <memory>

namespace game {

class Audio;
class SoundEffect;

// Plays a sound of the scene's sound bank; nothing when the bank or the sound is missing.
class SceneSound {
 public:
  using Effect = std::shared_ptr<SoundEffect> Audio::*;
  static void Play(Effect sound);
};

}  // namespace game
