/*
 * Checks the audio device that takes the place of sound hardware and advances the mixer by each
 * frame's time. It either keeps the mixed samples or moves only the voices' clocks, as a headless
 * run does. A voice must be at the same position and end on the same frame in both ways, so the
 * last test runs them side by side.
 */
#include <gtest/gtest.h>

#include "engine/audio/BufferAudioDevice.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> Tone(float seconds, float level) {
  const auto frames = static_cast<std::size_t>(seconds * 48000);
  return std::make_shared<AudioClip>("tone", 48000, 1, std::vector<float>(frames, level));
}

TEST(BufferAudioDevice, HeadlessFramesRenderTheirTimeAndFreeFinishedVoices) {
  Mixer mixer(48000);
  auto device = AudioDevice::Open(mixer, true);
  ASSERT_FALSE(device->writesToHardware());
  auto& buffer = static_cast<BufferAudioDevice&>(*device);

  VoiceId id = mixer.CreateVoice();
  mixer.SetClip(id, Tone(0.1f, 0.5f));
  mixer.Play(id);
  for (int frame = 0; frame < 5; ++frame) device->Update(1.f / 60.f);
  // At 48000 Hz a 1/60 s frame is 800 samples, so five frames cover 4000 of the clip's 4800 and
  // the sixth reaches its end.
  EXPECT_EQ(buffer.framesRendered(), 4000u);
  EXPECT_TRUE(buffer.lastBuffer().empty()) << "a headless run has nobody to mix for";
  EXPECT_TRUE(mixer.IsPlaying(id));
  device->Update(1.f / 60.f);
  EXPECT_FALSE(mixer.IsPlaying(id)) << "a 0.1 s clip is over after six frames";
}

TEST(BufferAudioDevice, KeepingSamplesMixesTheFrameTime) {
  Mixer mixer(48000);
  BufferAudioDevice buffer(mixer);
  VoiceId id = mixer.CreateVoice();
  mixer.SetClip(id, Tone(0.1f, 0.5f));
  mixer.Play(id);
  buffer.Update(1.f / 60.f);
  // 800 frames of two channels each.
  EXPECT_EQ(buffer.lastBuffer().size(), 1600u);
  EXPECT_FLOAT_EQ(buffer.peak(), 0.5f);
}

// Skipping the mixing must not move any voice's clock: looping, pitched up, pitched down.
TEST(BufferAudioDevice, ClockOnlyKeepsVoicesWhereMixingWould) {
  struct Case {
    const char* name;
    float pitch;
    bool loop;
  };
  for (const Case& c : {Case{"plain", 1.f, false}, Case{"looping, faster", 1.37f, true},
                        Case{"backwards", -0.8f, false}, Case{"looping backwards", -1.9f, true}}) {
    Mixer mixed(48000), counted(48000);
    BufferAudioDevice mixing(mixed);
    BufferAudioDevice counting(counted, BufferAudioDevice::Keep::ClockOnly);
    VoiceId a = mixed.CreateVoice(), b = counted.CreateVoice();
    // Both mixers get the same calls in the same order, which leaves the device as the only
    // difference.
    for (auto [mixer, id] : {std::pair{&mixed, a}, std::pair{&counted, b}}) {
      mixer->SetClip(id, Tone(0.25f, 0.5f));
      mixer->SetPitch(id, c.pitch);
      mixer->SetLoop(id, c.loop);
      mixer->Play(id);
    }
    // 40 frames last about 0.67 s, longer than the 0.25 s clip, so the plain voices end and the
    // looping ones wrap while being compared.
    for (int frame = 0; frame < 40; ++frame) {
      mixing.Update(1.f / 60.f);
      counting.Update(1.f / 60.f);
      ASSERT_EQ(mixed.IsPlaying(a), counted.IsPlaying(b)) << c.name << ", frame " << frame;
      // Exact equality, so both ways have to arrive at the same float and not merely a close one.
      ASSERT_EQ(mixed.GetTime(a), counted.GetTime(b)) << c.name << ", frame " << frame;
    }
  }
}

}  // namespace
}  // namespace engine
