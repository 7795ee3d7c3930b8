/*
 * Checks how a sound effect picks a clip, refuses a play or reuses a source, and passes its
 * settings to the source it returns. Tests build effects with a clip count and a clip length, then
 * move time either by writing the clock directly or with Advance, which also runs the mixer so
 * that copies progress and end. A null result from Play means that nothing was started.
 */
#include <set>

#include "AudioTestWorld.h"
#include "engine/audio/BufferAudioDevice.h"
#include "game/audio/SoundEffect.h"

namespace game {
namespace {

using Limit = SoundEffect::ConcurrentLimit;
using Mode = SoundEffect::Mode;

class SoundEffectTest : public AudioTestWorld {};

// Times are set on the clock directly here so the boundaries are exact.
TEST_F(SoundEffectTest, MinDelayRefusesPlaysThatComeTooSoon) {
  auto effect = Effect(1, 0.02f);
  effect->minDelay = 0.1f;
  engine::Time::time = 1.0f;
  EXPECT_NE(effect->Play(), nullptr);
  // Only 0.05 s have passed, less than the 0.1 s delay. This refusal must not restart the delay,
  // or the play at 1.1 would come 0.05 s after it and be refused too.
  engine::Time::time = 1.05f;
  EXPECT_EQ(effect->Play(), nullptr);
  engine::Time::time = 1.1f;
  EXPECT_NE(effect->Play(), nullptr) << "0.1 s after the first play";
}

TEST_F(SoundEffectTest, DontPlayRefusesAtTheLimitAndStillCountsThePlay) {
  auto effect = Effect(1, 0.5f);
  effect->concurrentLimit = Limit::DontPlay;
  effect->maxConcurrentSounds = 2;
  Advance(1.f);
  EXPECT_NE(effect->Play(), nullptr);
  EXPECT_NE(effect->Play(), nullptr);
  Advance(0.1f);
  const float refusedAt = engine::Time::time;
  EXPECT_EQ(effect->Play(), nullptr);
  // Unlike a refusal for minDelay, a refusal at the concurrency limit still records the time of
  // the attempt.
  EXPECT_FLOAT_EQ(effect->lastPlayTime, refusedAt);
  // The copies are now 0.6 s old and their clip lasts 0.5 s, so both slots are free again.
  Advance(0.5f);
  EXPECT_NE(effect->Play(), nullptr) << "the copies have run out in the mixer";
}

TEST_F(SoundEffectTest, ZeroMaximumIsNeverRefusedForConcurrency) {
  auto effect = Effect(1, 1.f);
  effect->concurrentLimit = Limit::DontPlay;
  effect->maxConcurrentSounds = 0;
  std::set<engine::AudioSource*> sources;
  // No time passes between the plays, so a reused source would make the set smaller than six.
  for (int i = 0; i < 6; ++i) sources.insert(effect->Play());
  EXPECT_EQ(sources.size(), 6u);
  EXPECT_FALSE(sources.contains(nullptr));
}

TEST_F(SoundEffectTest, RestartOldestTakesOverTheFirstCopyWithTheNewClip) {
  auto effect = Effect(2, 1.f);
  effect->concurrentLimit = Limit::RestartOldest;
  effect->maxConcurrentSounds = 1;
  engine::AudioSource* first = effect->Play(0);
  Advance(0.2f);
  // Makes sure the first copy has really moved on; otherwise the later check for a time of 0 would
  // prove nothing.
  ASSERT_GT(first->time(), 0.1f);
  engine::AudioSource* second = effect->Play(1);
  EXPECT_EQ(second, first);
  EXPECT_EQ(IndexOf(*effect, second), 1);
  EXPECT_TRUE(second->isPlaying());
  EXPECT_FLOAT_EQ(second->time(), 0.f) << "restarted from the beginning";
  // Still one entry, so the source was reused and no second one was created.
  EXPECT_EQ(Manager().audioSources.size(), 1u);
}

TEST_F(SoundEffectTest, RestartOldestPicksTheCopyThatHasPlayedLongest) {
  auto effect = Effect(1, 1.f);
  effect->concurrentLimit = Limit::RestartOldest;
  effect->maxConcurrentSounds = 2;
  engine::AudioSource* oldest = effect->Play();
  Advance(0.2f);
  engine::AudioSource* younger = effect->Play();
  Advance(0.1f);
  ASSERT_NE(oldest, younger);
  // At the limit of two, the copy started 0.2 s before the other is the one taken over.
  EXPECT_EQ(effect->Play(), oldest);
}

TEST_F(SoundEffectTest, SequentialModeStartsOverAfterAPause) {
  auto effect = Effect(3, 0.1f);
  effect->mode = Mode::SequentialAutoReset;
  effect->sequentialResetTime = 1.f;
  struct Step {
    float time;
    int clip;
  };
  // Each play moves the reset to one second after itself. The plays at 1.4 and 1.8 stay on the
  // last clip instead of wrapping round, and at 3.0 the reset due at 2.8 has passed, so clip 0
  // plays again.
  for (const Step step :
       {Step{0.f, 0}, Step{0.5f, 1}, Step{1.0f, 2}, Step{1.4f, 2}, Step{1.8f, 2}, Step{3.0f, 0}}) {
    engine::Time::time = step.time;
    EXPECT_EQ(IndexOf(*effect, effect->Play()), step.clip) << "at " << step.time << " s";
  }
}

TEST_F(SoundEffectTest, SequentialModeAdvancesItsTimerEvenWhenThePlayIsRefused) {
  auto effect = Effect(2, 0.1f);
  effect->mode = Mode::SequentialAutoReset;
  effect->minDelay = 0.5f;
  engine::Time::time = 1.f;
  effect->Play();
  engine::Time::time = 1.2f;
  EXPECT_EQ(effect->Play(), nullptr);
  // The refused play at 1.2 moved the reset to 1.2 + 1.0; had only the first play counted, it
  // would still be 2.0.
  EXPECT_FLOAT_EQ(effect->nextResetTime, 2.2f);
}

TEST_F(SoundEffectTest, RandomNonLastNeverRepeatsButOneClipAlwaysPlays) {
  auto single = Effect(1, 0.01f);
  single->mode = Mode::RandomNonLast;
  // With a single clip there is no other to switch to, so the rule against repeats has to give
  // way.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(IndexOf(*single, single->Play()), 0);

  auto pair = Effect(2, 0.01f);
  pair->mode = Mode::RandomNonLast;
  int previous = IndexOf(*pair, pair->Play());
  // Leaving out the last clip of two leaves one candidate, so the index must alternate.
  for (int i = 0; i < 20; ++i) {
    const int index = IndexOf(*pair, pair->Play());
    EXPECT_NE(index, previous);
    previous = index;
  }
}

TEST_F(SoundEffectTest, PitchIsClampedWhenApplied) {
  struct Case {
    float authored, applied;
  };
  // The source's pitch is held between -3 and 3: 5 becomes 3, while 1.5 passes unchanged. A new
  // effect per case keeps earlier plays from affecting the next one.
  for (const Case c : {Case{5.f, 3.f}, Case{-5.f, -3.f}, Case{1.5f, 1.5f}}) {
    auto effect = Effect(1, 0.1f);
    effect->pitch = c.authored;
    EXPECT_FLOAT_EQ(effect->Play()->pitch, c.applied) << "authored " << c.authored;
  }
}

TEST_F(SoundEffectTest, PlayAppliesTheEffectsSettingsToTheSource) {
  auto effect = Effect(1, 0.5f);
  effect->volume = 0.4f;
  effect->looping = true;
  effect->mixerAttach =
      engine::AudioMixerGroup(&world.service<engine::AudioSystem>().mixer().AddGroup("Test"));
  engine::AudioSource* source = effect->Play();
  ASSERT_NE(source, nullptr);
  EXPECT_FLOAT_EQ(source->volume, 0.4f);
  EXPECT_TRUE(source->loop);
  EXPECT_EQ(source->outputAudioMixerGroup, effect->mixerAttach);
  EXPECT_EQ(source->gameObject(), Manager().sourcesGO.get());
  EXPECT_EQ(source->gameObject()->transform()->parent(), camera->transform());
}

TEST_F(SoundEffectTest, Play3DPlacesASpatialSourceWithAnUnclampedPitch) {
  auto effect = Effect(1, 0.5f);
  engine::AudioSource* source = effect->Play3D({2, 3, 0}, 5.f);
  ASSERT_NE(source, nullptr);
  // Play3D takes the pitch as an argument and does not apply the limit of 3 that Play does.
  EXPECT_FLOAT_EQ(source->pitch, 5.f);
  EXPECT_FLOAT_EQ(source->spatialBlend, 1.f);
  EXPECT_EQ(source->transform()->position(), engine::Vector3(2, 3, 0));
  // Spatial sources hang under the manager instead of the camera and are kept in a list of their
  // own.
  EXPECT_EQ(source->transform()->parent(), Manager().transform());
  EXPECT_EQ(Manager().audioSources3D.size(), 1u);
}

TEST_F(SoundEffectTest, AnEffectWithoutClipsWarnsAndPlaysNothing) {
  SoundEffect effect;
  effect.name = "silence";
  EXPECT_EQ(effect.Play(), nullptr);
  EXPECT_EQ(effect.Play3D({}, 1.f), nullptr);
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0], "Trying to play sound effect silence, but no clips are assigned");
}

TEST_F(SoundEffectTest, StopAllStopsEveryCopy) {
  auto effect = Effect(1, 1.f);
  effect->maxConcurrentSounds = 0;
  engine::AudioSource* a = effect->Play();
  engine::AudioSource* b = effect->Play();
  auto other = Effect(1, 1.f);
  engine::AudioSource* c = other->Play();
  effect->StopAll();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  EXPECT_TRUE(c->isPlaying());
}

TEST_F(SoundEffectTest, HeadlessRunMixesIntoTheBufferOnly) {
  auto effect = Effect(1, 0.5f);
  effect->Play();
  Advance(0.1f);
  engine::AudioDevice& device = world.service<engine::AudioSystem>().device();
  EXPECT_FALSE(device.writesToHardware());
  // The cast is unchecked, so this test depends on the world having been set up with a buffer
  // device.
  auto& buffer = static_cast<engine::BufferAudioDevice&>(device);
  EXPECT_FLOAT_EQ(buffer.peak(), 0.5f);
  // 4800 frames for 0.1 s correspond to 48000 frames per second.
  EXPECT_EQ(buffer.framesRendered(), 4800u);
}

}  // namespace
}  // namespace game
