// Mixing cost of the audio engine: 32 sources at once (looping, each at its own pitch so every
// one resamples, half of them placed in the world) into the SDL device's 512-frame buffers.
// "core_percent" is the share of one core the mix takes to keep up with real time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioDevice.h"

namespace {

constexpr int SOURCES = 32;
constexpr int FRAMES = engine::SdlAudioDevice::BUFFER_FRAMES;

std::shared_ptr<engine::AudioClip> Tone(int channels, float hz) {
  const int rate = 44100;
  std::vector<float> samples(static_cast<std::size_t>(rate * channels));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const std::size_t frame = i / static_cast<std::size_t>(channels);
    samples[i] = 0.1f * std::sin(6.2831853f * hz * static_cast<float>(frame) / rate);
  }
  return std::make_shared<engine::AudioClip>("tone", rate, channels, std::move(samples));
}

void StartSources(engine::Mixer& mixer) {
  engine::MixerGroup& effects = mixer.AddGroup("Effects");
  for (int i = 0; i < SOURCES; ++i) {
    const engine::VoiceId id = mixer.CreateVoice();
    mixer.SetClip(id, Tone(i % 4 == 0 ? 2 : 1, 220.f + 20.f * static_cast<float>(i)));
    mixer.SetLoop(id, true);
    mixer.SetPitch(id, 0.75f + 0.03f * static_cast<float>(i));
    mixer.SetGroup(id, &effects);
    if (i % 2) {
      mixer.SetSpatialBlend(id, 1.f);
      mixer.SetPosition(id, {static_cast<float>(i % 7) - 3.f, 0.f, 4.f});
    }
    mixer.Play(id);
  }
}

void ReportCorePercent(benchmark::State& state) {
  // CPU time over audio time, in percent.
  const double audioSeconds =
      static_cast<double>(state.iterations()) * FRAMES / engine::Mixer::DEFAULT_FREQUENCY;
  state.counters["core_percent"] = benchmark::Counter(
      audioSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Mix32SourcesFloat(benchmark::State& state) {
  engine::Mixer mixer;
  StartSources(mixer);
  std::vector<float> out(static_cast<std::size_t>(FRAMES) * engine::Mixer::CHANNELS);
  for (auto _ : state) {
    mixer.Render(out.data(), FRAMES);
    benchmark::DoNotOptimize(out.data());
  }
  ReportCorePercent(state);
}
BENCHMARK(BM_Mix32SourcesFloat);

void BM_Mix32SourcesInt16(benchmark::State& state) {
  engine::Mixer mixer;
  StartSources(mixer);
  std::vector<std::int16_t> out(static_cast<std::size_t>(FRAMES) * engine::Mixer::CHANNELS);
  for (auto _ : state) {
    mixer.Render(out.data(), FRAMES);
    benchmark::DoNotOptimize(out.data());
  }
  ReportCorePercent(state);
}
BENCHMARK(BM_Mix32SourcesInt16);

}  // namespace
