#include <gtest/gtest.h>

#include "engine/audio/BufferAudioDevice.h"

namespace engine {
namespace {

TEST(BufferAudioDevice, HeadlessFramesRenderTheirTimeAndFreeFinishedVoices) {
  Mixer mixer(48000);
  auto device = AudioDevice::Open(mixer, true);
  ASSERT_FALSE(device->writesToHardware());
  auto& buffer = static_cast<BufferAudioDevice&>(*device);

  VoiceId id = mixer.CreateVoice();
  mixer.SetClip(id, std::make_shared<AudioClip>("tone", 48000, 1, std::vector<float>(4800, 0.5f)));
  mixer.Play(id);
  for (int frame = 0; frame < 5; ++frame) device->Update(1.f / 60.f);
  EXPECT_EQ(buffer.framesRendered(), 4000u);
  EXPECT_EQ(buffer.lastBuffer().size(), 1600u);
  EXPECT_FLOAT_EQ(buffer.peak(), 0.5f);
  EXPECT_TRUE(mixer.IsPlaying(id));
  device->Update(1.f / 60.f);
  EXPECT_FALSE(mixer.IsPlaying(id)) << "a 0.1 s clip is over after six frames";
}

}  // namespace
}  // namespace engine
