/*
 * Checks the mixer's arithmetic on tiny clips, mainly at 1000 Hz, where a frame is one millisecond
 * and samples can be worked out by hand. A test creates a voice, sets it up, plays it and renders
 * into an interleaved stereo buffer: frame n has its left sample at 2n and its right one at 2n +
 * 1. The mixer keeps cursors and gains from one Render to the next, so the number and size of the
 * renders matter. The last test changes voices while another thread renders.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {
namespace {

// A clip whose samples count up, so a rendered sample shows where the cursor was.
std::shared_ptr<AudioClip> Ramp(int frames, int frequency = 1000) {
  std::vector<float> s(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<std::size_t>(i)] = static_cast<float>(i) / 1000.f;
  return std::make_shared<AudioClip>("ramp", frequency, 1, std::move(s));
}

// A steady level, so the output shows the gains alone, wherever the cursor is.
std::shared_ptr<AudioClip> Constant(int frames, float value, int frequency = 1000) {
  return std::make_shared<AudioClip>("dc", frequency, 1,
                                     std::vector<float>(static_cast<std::size_t>(frames), value));
}

struct MixerFixture : ::testing::Test {
  // The same rate as the helpers' default, so at pitch 1 each output frame takes one clip sample.
  Mixer mixer{1000};
  std::vector<float> out;
  VoiceId Voice(std::shared_ptr<AudioClip> clip) {
    VoiceId id = mixer.CreateVoice();
    mixer.SetClip(id, std::move(clip));
    return id;
  }
  void Render(int frames) {
    // -9 lies outside full scale, so a sample that Render left unwritten cannot pass for silence
    // or sound.
    out.assign(static_cast<std::size_t>(frames) * 2, -9.f);
    mixer.Render(out.data(), frames);
  }
};

TEST_F(MixerFixture, OneShotPlaysToItsEndThenStops) {
  VoiceId id = Voice(Ramp(10));
  mixer.Play(id);
  Render(4);
  EXPECT_TRUE(mixer.IsPlaying(id));
  EXPECT_FLOAT_EQ(out[2 * 3], 0.003f);
  EXPECT_FLOAT_EQ(out[2 * 3 + 1], 0.003f);
  EXPECT_NEAR(mixer.GetTime(id), 0.004f, 1e-6f);
  // Goes on from sample 4: frame 5 of this block is sample 9, the clip's last, and frame 6 is
  // already past it.
  Render(8);
  EXPECT_FALSE(mixer.IsPlaying(id));
  EXPECT_FLOAT_EQ(out[2 * 5], 0.009f);
  EXPECT_FLOAT_EQ(out[2 * 6], 0.f) << "past the end the voice adds nothing";
}

TEST_F(MixerFixture, LoopWrapsAndKeepsPlaying) {
  VoiceId id = Voice(Ramp(4));
  mixer.SetLoop(id, true);
  mixer.Play(id);
  Render(10);
  EXPECT_TRUE(mixer.IsPlaying(id));
  // Four samples have been played, so frame 4 is sample 0 again and frame 9 is sample 9 - 2 * 4 =
  // 1.
  EXPECT_FLOAT_EQ(out[2 * 4], 0.f);
  EXPECT_FLOAT_EQ(out[2 * 9], 0.001f);
}

TEST_F(MixerFixture, PitchResamplesBetweenSamples) {
  struct Case {
    float pitch;
    int clipFrequency;
    int frame;
    float expected;
  };
  // The cursor moves by pitch * clip rate / mixer rate. In the last case that is 500 / 1000 = 0.5,
  // so frame 3 reads position 1.5, halfway between 0.001 and 0.002.
  const Case cases[] = {
      {2.f, 1000, 3, 0.006f},    // twice as fast
      {0.5f, 1000, 3, 0.0015f},  // half speed, interpolated
      {1.f, 2000, 2, 0.004f},    // clip rate above the mixer's
      {1.f, 500, 3, 0.0015f},    // clip rate below the mixer's
  };
  for (const Case& c : cases) {
    VoiceId id = Voice(Ramp(100, c.clipFrequency));
    mixer.SetPitch(id, c.pitch);
    mixer.Play(id);
    Render(5);
    EXPECT_NEAR(out[2 * static_cast<std::size_t>(c.frame)], c.expected, 1e-6f)
        << "pitch " << c.pitch << " clip rate " << c.clipFrequency;
    // Otherwise this voice would still sound in the next case's mix.
    mixer.DestroyVoice(id);
  }
}

TEST_F(MixerFixture, NegativePitchPlaysBackwardFromTheEnd) {
  VoiceId id = Voice(Ramp(5));
  mixer.SetPitch(id, -1.f);
  mixer.Play(id);
  Render(6);
  // Starts on the last sample, 4, and counts down to sample 0 in frame 4. The sixth frame finds
  // nothing left, which stops the voice.
  EXPECT_FLOAT_EQ(out[0], 0.004f);
  EXPECT_FLOAT_EQ(out[2 * 4], 0.f);
  EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST_F(MixerFixture, GroupVolumesMultiplyUpToTheMaster) {
  MixerGroup& effects = mixer.AddGroup("Effects");
  MixerGroup& ui = mixer.AddGroup("UI", "Effects");
  VoiceId id = Voice(Constant(100, 0.5f));
  mixer.SetGroup(id, &ui);
  mixer.SetVolume(id, 0.5f);
  ui.setVolume(0.5f);
  effects.setVolume(0.5f);
  mixer.master().setVolume(0.5f);
  mixer.Play(id);
  Render(2);
  // The five halves are the clip's level, the voice, UI, Effects and the master.
  EXPECT_FLOAT_EQ(out[0], 0.5f * 0.5f * 0.5f * 0.5f * 0.5f);
  EXPECT_EQ(mixer.FindGroup("UI"), &ui);
  EXPECT_EQ(mixer.FindGroup("Music"), nullptr);
  // A name that is taken and a parent that does not exist are both refused.
  EXPECT_THROW(mixer.AddGroup("UI"), std::invalid_argument);
  EXPECT_THROW(mixer.AddGroup("Voices", "Nowhere"), std::invalid_argument);
}

TEST_F(MixerFixture, VolumeChangeRampsAcrossOneBlock) {
  VoiceId id = Voice(Constant(1000, 1.f));
  mixer.Play(id);
  Render(4);
  mixer.SetVolume(id, 0.f);
  // The gain falls evenly from 1 towards 0 over these four frames: 1, 0.75, 0.5, 0.25. The next
  // block starts at 0.
  Render(4);
  EXPECT_FLOAT_EQ(out[0], 1.f);
  EXPECT_FLOAT_EQ(out[2 * 2], 0.5f);
  Render(4);
  EXPECT_FLOAT_EQ(out[0], 0.f);
}

TEST_F(MixerFixture, SpatialBlendAttenuatesAndPansTowardTheListener) {
  VoiceId id = Voice(Constant(1000, 1.f));
  mixer.SetListenerPosition({0, 0, 0});
  mixer.SetSpatialBlend(id, 1.f);
  mixer.SetPosition(id, {4, 0, 0});
  mixer.Play(id);
  Render(1);
  EXPECT_FLOAT_EQ(out[0], 0.f) << "fully to the right";
  EXPECT_FLOAT_EQ(out[1], 0.25f) << "a quarter at four times the minimum distance";

  mixer.SetSpatialBlend(id, 0.f);
  // Starting the voice again applies the new gain at once. Without it, the change would ramp from
  // the old gain, and the left channel would begin at 0.
  mixer.Play(id);
  Render(1);
  EXPECT_FLOAT_EQ(out[0], 1.f);
  EXPECT_FLOAT_EQ(out[1], 1.f);
}

TEST_F(MixerFixture, OutputIsClampedToFullScale) {
  for (int i = 0; i < 3; ++i) mixer.Play(Voice(Constant(10, 0.6f)));
  std::vector<std::int16_t> pcm(4);
  // Three voices at 0.6 add up to 1.8, which is cut to full scale. This render uses 2 of the
  // clips' 10 frames, so they still sound in the next one.
  mixer.Render(pcm.data(), 2);
  EXPECT_EQ(pcm[0], 32767);
  Render(1);
  EXPECT_FLOAT_EQ(out[0], 1.f);
}

TEST_F(MixerFixture, StaleIdsAreIgnored) {
  VoiceId id = Voice(Constant(10, 1.f));
  mixer.DestroyVoice(id);
  VoiceId reused = Voice(Constant(10, 0.25f));
  // The slot is used again, so the index alone cannot tell the old id from the new one.
  EXPECT_EQ(reused.index, id.index);
  mixer.Play(id);
  mixer.SetVolume(id, 4.f);
  EXPECT_FALSE(mixer.IsPlaying(id));
  // Would be true if the stale Play had reached the new voice in the same slot.
  EXPECT_FALSE(mixer.IsPlaying(reused));
  EXPECT_FALSE(mixer.IsPlaying(VoiceId{}));
  mixer.Play(reused);
  Render(1);
  // The clip's own level: the stale volume of 4 would have given 1.
  EXPECT_FLOAT_EQ(out[0], 0.25f);
}

TEST(MixerThreads, MainThreadChangesWhileAnotherThreadRenders) {
  Mixer mixer(48000);
  auto clip = Constant(480, 0.1f, 48000);
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> block(512 * 2);
    while (!done) {
      mixer.Render(block.data(), 512);
      std::this_thread::sleep_for(std::chrono::microseconds(200));  // a device asks now and then
    }
  });
  for (int round = 0; round < 500; ++round) {
    VoiceId id = mixer.CreateVoice();
    mixer.SetClip(id, clip);
    mixer.SetPitch(id, 1.f + static_cast<float>(round % 7) * 0.1f);
    mixer.Play(id);
    if (round % 3 == 0) mixer.DestroyVoice(id);
  }
  done = true;
  // The thread uses the mixer and `done` by reference, so it has to finish before they go out of
  // scope.
  audio.join();
  // An upper bound only: the clips last 10 ms, so how many have ended by now depends on timing.
  EXPECT_LE(mixer.PlayingVoiceCount(), 500);
}

}  // namespace
}  // namespace engine
