/*
 * Follows the AudioSource component from its fields down to the samples that reach the audio
 * device. Each test has its own world and renders sound by running frames, so it sets fields, runs
 * frames and then reads the buffer, the peak or the count of playing voices. Sources are built in
 * code or from prefab JSON, where clip and group are given by name. Generated clips hold one
 * constant level, which makes an expected sample a plain product of level and gains.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/BufferAudioDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  // Time is static and not part of the world, so it is set back to keep one test's frames out of
  // the next.
  void SetUp() override { Time::Reset(); }
  std::shared_ptr<AudioClip> Tone(float seconds, float level) {
    return std::make_shared<AudioClip>(
        "tone", Mixer::DEFAULT_FREQUENCY, 1,
        std::vector<float>(static_cast<std::size_t>(seconds * Mixer::DEFAULT_FREQUENCY), level));
  }
  BufferAudioDevice& Output() {
    // The cast is unchecked: it holds only while the world's audio system opens a
    // BufferAudioDevice here.
    return static_cast<BufferAudioDevice&>(world.service<AudioSystem>().device());
  }
  World world;
};

TEST_F(AudioSourceTest, PlaysThroughItsVoiceUntilTheClipEnds) {
  AudioSource* source = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
  source->clip = Tone(0.1f, 0.5f);
  source->volume = 0.5f;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  world.Frame(0.05f);
  EXPECT_NEAR(source->time(), 0.05f, 1e-4f);
  // Clip level 0.5 times source volume 0.5.
  EXPECT_FLOAT_EQ(Output().peak(), 0.25f);
  // Brings the total to 0.11 s, past the end of the 0.1 s clip.
  world.Frame(0.06f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, FieldChangesReachAPlayingVoiceByTheEndOfTheFrame) {
  AudioSource* source = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
  source->clip = Tone(1.f, 1.f);
  source->loop = true;
  source->Play();
  world.Frame(0.05f);
  source->volume = 0.f;
  world.Frame(0.05f);  // the change fades in over this buffer
  world.Frame(0.05f);
  EXPECT_FLOAT_EQ(Output().lastBuffer()[0], 0.f);
  // Silence is not a stop: at volume 0 the voice keeps running.
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, AuthoredSourceLoadsItsClipAndGroupAndPlaysOnAwake) {
  // Braced pairs that start with a string become a JSON object, so the extra braces around the
  // component are what make `components` a list.
  const nlohmann::json entry = {{"name", "Camera"},
                                {"components",
                                 {{{"type", "AudioSource"},
                                   {"clip", "audio/music/musicLoop.json"},
                                   {"outputAudioMixerGroup", "Music"},
                                   {"loop", true},
                                   {"volume", 0.7}}}}};
  GameObject* camera = Prefabs::InstantiateJson(world, entry, "test");
  ASSERT_NE(camera, nullptr) << Prefabs::lastError();
  AudioSource* source = camera->GetComponent<AudioSource>();
  ASSERT_TRUE(source->clip);
  // Tied to the game's own data: replacing the music with a loop of another length breaks this
  // check.
  EXPECT_FLOAT_EQ(source->clip->length(), 16.f);
  ASSERT_TRUE(source->outputAudioMixerGroup);
  EXPECT_EQ(source->outputAudioMixerGroup.get()->name(), "Music");
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, UnknownGroupOrClipIsAnErrorNamingTheField) {
  struct Case {
    const char* field;
    const char* value;
  };
  for (const Case c : {Case{"outputAudioMixerGroup", "Voices"}, Case{"clip", "audio/none.json"}}) {
    const nlohmann::json entry = {{"name", "Speaker"},
                                  {"components", {{{"type", "AudioSource"}, {c.field, c.value}}}}};
    // One bad field refuses the whole object, not just its component.
    EXPECT_EQ(Prefabs::InstantiateJson(world, entry, "test"), nullptr);
    EXPECT_NE(Prefabs::lastError().find(c.field), std::string::npos) << Prefabs::lastError();
  }
}

TEST_F(AudioSourceTest, DisablingStopsAndDestroyingFreesTheVoice) {
  GameObject* speaker = world.CreateGameObject("Speaker");
  AudioSource* source = speaker->AddComponent<AudioSource>();
  source->clip = Tone(1.f, 0.5f);
  source->Play();
  source->setEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->setEnabled(true);
  source->Play();
  Mixer& mixer = world.service<AudioSystem>().mixer();
  EXPECT_EQ(mixer.PlayingVoiceCount(), 1);
  // Destroys the source together with its object, so from here on the check asks the mixer and
  // must not touch `source`.
  world.DestroyImmediate(speaker);
  EXPECT_EQ(mixer.PlayingVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlacedSourcesAreHeardFromTheListener) {
  GameObject* ear = world.CreateGameObject("Ear");
  ear->AddComponent<AudioListener>();
  ear->transform()->setPosition({0, 0, -2});
  AudioSource* source = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
  source->clip = Tone(1.f, 1.f);
  source->spatialBlend = 1.f;
  source->transform()->setPosition({0, 0, 2});
  source->Play();
  world.Frame(0.05f);
  // Changes can fade in across a buffer, so the level is read from the second one.
  world.Frame(0.05f);
  // From z -2 to z 2 is 4 units, and the gain falls to 1 / 4. The source is straight ahead, so
  // panning takes nothing from the left channel.
  EXPECT_NEAR(Output().lastBuffer()[0], 0.25f, 1e-5f) << "four units away";
}

}  // namespace
}  // namespace engine
