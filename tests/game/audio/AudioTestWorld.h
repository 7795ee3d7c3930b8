#pragma once
// A headless world with a main camera, an in-memory preference store and a captured log, for
// the sound effect and audio manager tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/math/GameRandom.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundEffect.h"
#include "game/services/PersistentData.h"

namespace game {

class AudioTestWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::tween::Reset();
    PersistentData::SetStore(&store);
    GameRandom::Seed(7);
    previousSink = engine::Log::SetSink(
        [this](engine::LogLevel, const std::string& m) { logged.push_back(m); });
    camera = world.CreateGameObject("Main Camera");
    camera->tag = AudioManager::MAIN_CAMERA_TAG;
  }
  void TearDown() override {
    engine::Log::SetSink(previousSink);
    PersistentData::ClearStateChangedReferences();
    PersistentData::SetStore(nullptr);
    engine::tween::Reset();
  }

  // A clip of steady level, `seconds` long at the mixer's rate.
  std::shared_ptr<engine::AudioClip> Clip(float seconds, float level = 0.5f) {
    const int rate = engine::Mixer::DEFAULT_FREQUENCY;
    return std::make_shared<engine::AudioClip>(
        "clip" + std::to_string(clipCount++), rate, 1,
        std::vector<float>(static_cast<std::size_t>(seconds * static_cast<float>(rate)), level));
  }
  std::shared_ptr<SoundEffect> Effect(int clips, float seconds) {
    auto effect = std::make_shared<SoundEffect>();
    effect->name = "testEffect";
    for (int i = 0; i < clips; ++i) effect->clips.push_back(Clip(seconds));
    return effect;
  }
  // Runs frames of at most 1/20 s, so the mixer and the tweens advance as in a game.
  void Advance(float seconds) {
    while (seconds > 1e-6f) {
      const float step = std::min(seconds, 0.05f);
      world.Frame(step);
      engine::tween::Update(step * engine::Time::timeScale, step);
      seconds -= step;
    }
  }
  AudioManager& Manager() { return *AudioManager::Instance(); }
  int IndexOf(const SoundEffect& effect, const engine::AudioSource* source) const {
    for (std::size_t i = 0; i < effect.clips.size(); ++i)
      if (source && source->clip == effect.clips[i]) return static_cast<int>(i);
    return -1;
  }

  engine::World world;
  engine::MemoryPreferenceStore store;
  engine::GameObject* camera = nullptr;
  std::vector<std::string> logged;
  engine::Log::Sink previousSink;
  int clipCount = 0;
};

}  // namespace game
