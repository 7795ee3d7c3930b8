/*
 * Turns a patch into samples in two stages. Render works out the clip's length at once and stores
 * a function that makes the samples later. That function, RenderSamples, adds every note of every
 * layer into one buffer, applies the echo, trims or folds the result to the patch's duration, and
 * scales it to the wanted peak. ClipFrames must give the same length as RenderSamples ends up
 * with, so a change to the trimming in one needs the same change in the other.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/audio/BiquadFilter.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/Oscillator.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr int FILTER_UPDATE_SAMPLES = 32;
constexpr float MAX_ECHO_TAIL = 10.f;
constexpr float END_FADE_SECONDS = 0.005f;

// Seconds the echo goes on after the last note. With feedback 0.5 the repeats need 10 rounds to
// fall to a thousandth, so a delay of 0.2 s gives 0.2 * 11 = 2.2 s. Zero feedback means a single
// repeat and is handled first, since its logarithm is not finite.
float EchoTail(const EchoShape& echo) {
  if (echo.mix <= 0.f) return 0.f;
  if (echo.feedback <= 0.f) return echo.delay;
  // Until the repeats fall below -60 dB.
  const float repeats = std::ceil(std::log(0.001f) / std::log(echo.feedback));
  return std::min(echo.delay * (repeats + 1.f), MAX_ECHO_TAIL);
}

float LastNoteEnd(const SynthPatch& patch) {
  float end = 0.f;
  for (const SynthLayer& layer : patch.layers)
    for (const SynthNote& note : layer.notes)
      end = std::max(end, note.at + note.length + layer.envelope.release);
  return end;
}

// Adds one note to the buffer without checking bounds, so RenderedFrames must have made room for
// it. Each sample goes through pitch, oscillator, drive, filter and envelope in that order.
void RenderNote(const SynthLayer& layer, const SynthNote& note, std::uint32_t seed, float rate,
                int channels, std::vector<float>& out) {
  const Envelope envelope(layer.envelope, note.length);
  const float length = envelope.length();
  const std::size_t frames = static_cast<std::size_t>(std::ceil(length * rate));
  const std::size_t first = static_cast<std::size_t>(std::lround(note.at * rate));
  Oscillator oscillator(layer.wave, layer.duty, seed);
  BiquadFilter filter;
  double modulatorPhase = 0.0;
  const float slideTime = layer.slideTime > 0.f ? layer.slideTime : length;
  // Dividing by tanh(drive) keeps a full-scale input at full scale however strong the drive is.
  const float driveNorm = layer.drive > 0.f ? std::tanh(layer.drive) : 1.f;
  // Panning only turns down the far side: a pan of 0.5 gives left 0.5 and right 1. Mono output
  // ignores pan.
  const float left = layer.gain * note.gain * std::min(1.f, 1.f - layer.pan);
  const float right = layer.gain * note.gain * std::min(1.f, 1.f + layer.pan);
  const float cutoffRatio = layer.filter.cutoffEnd / layer.filter.cutoff;

  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / rate;
    const float progress = length > 0.f ? t / length : 1.f;
    const float slide = std::min(t / slideTime, 1.f);
    // With a ratio of 0.5, halfway through the slide the exponential curve is at about 0.707 of
    // the pitch and the linear one at 0.75.
    float frequency = note.frequency * (layer.slideCurve == SlideCurve::Exponential
                                            ? std::pow(layer.slideRatio, slide)
                                            : 1.f + (layer.slideRatio - 1.f) * slide);
    if (layer.vibrato.depth > 0.f && t >= layer.vibrato.delay) {
      const float wobble =
          std::sin(2.f * Mathf::PI * layer.vibrato.rate * (t - layer.vibrato.delay));
      frequency *= std::exp2(layer.vibrato.depth * wobble / 12.f);
    }
    float shift = 0.f;
    const PhaseModulation& pm = layer.modulation;
    if (pm.index > 0.f || pm.indexEnd > 0.f) {
      const float index = Mathf::LerpUnclamped(pm.index, pm.indexEnd, progress);
      // The index is in radians while Next takes its shift in cycles, hence the division by two
      // pi.
      shift = index * std::sin(static_cast<float>(2.0 * Mathf::PI * modulatorPhase)) /
              (2.f * Mathf::PI);
      // Follows the pitch after slide and vibrato, so the modulator keeps its ratio to the
      // carrier.
      modulatorPhase += frequency * pm.ratio / rate;
      modulatorPhase -= std::floor(modulatorPhase);
    }
    float s = oscillator.Next(frequency, shift, rate);
    if (layer.drive > 0.f) s = std::tanh(s * layer.drive) / driveNorm;
    // The coefficients are refreshed once per 32 samples to save work; sample 0 is included, so
    // the filter is set before its first use. The sweep is geometric: from 1000 to 4000 Hz it
    // passes 2000 halfway.
    if (i % FILTER_UPDATE_SAMPLES == 0)
      filter.Set(layer.filter.type, layer.filter.cutoff * std::pow(cutoffRatio, progress),
                 layer.filter.q, rate);
    s = filter.Process(s) * envelope.At(t);
    const std::size_t at = (first + i) * static_cast<std::size_t>(channels);
    if (channels == 2) {
      out[at] += s * left;
      out[at + 1] += s * right;
    } else {
      out[at] += s * layer.gain * note.gain;
    }
  }
}

void ApplyEcho(const EchoShape& echo, float rate, int channels, std::vector<float>& samples) {
  if (echo.mix <= 0.f) return;
  // A whole number of frames times the channel count, so left echoes into left. At least one
  // frame, so that wet[i] never reads itself.
  const std::size_t delay =
      std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(echo.delay * rate))) *
      static_cast<std::size_t>(channels);
  std::vector<float> wet(samples.size(), 0.f);
  // The wet signal is finished before any of it is added to the samples; otherwise the echo would
  // feed on its own output. A single 1 with feedback 0.5 and mix 0.3 comes back as 0.3, 0.15,
  // 0.075.
  for (std::size_t i = delay; i < samples.size(); ++i)
    wet[i] = samples[i - delay] + echo.feedback * wet[i - delay];
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += echo.mix * wet[i];
}

// Every frame the notes and echoes reach, before the patch's own duration trims or loops them.
std::size_t RenderedFrames(const SynthPatch& patch) {
  const float rendered = std::max(LastNoteEnd(patch) + EchoTail(patch.echo), patch.duration);
  // The extra frame covers rounding. A note starting at frame 10.5 and lasting 5.2 frames is
  // written as 11 + 6 = 17 frames, while 15.7 rounds up to only 16.
  return static_cast<std::size_t>(std::ceil(rendered * static_cast<float>(patch.sampleRate))) + 1;
}

// The frames a patch with a duration keeps.
std::size_t KeptFrames(const SynthPatch& patch) {
  // At least one frame, because the loop fold takes a remainder by this count.
  return std::max<std::size_t>(
      1,
      static_cast<std::size_t>(std::lround(patch.duration * static_cast<float>(patch.sampleRate))));
}

std::size_t ClipFrames(const SynthPatch& patch) {
  if (patch.duration <= 0.f) return RenderedFrames(patch);
  return patch.loop ? KeptFrames(patch) : std::min(RenderedFrames(patch), KeptFrames(patch));
}

std::vector<float> RenderSamples(const SynthPatch& patch) {
  const float rate = static_cast<float>(patch.sampleRate);
  const auto channels = static_cast<std::size_t>(patch.channels);
  std::vector<float> samples(RenderedFrames(patch) * channels, 0.f);

  for (std::size_t l = 0; l < patch.layers.size(); ++l) {
    const SynthLayer& layer = patch.layers[l];
    for (std::size_t n = 0; n < layer.notes.size(); ++n) {
      // Mixes the layer and note indices into the seed, so noise differs between notes yet repeats
      // exactly from one render to the next.
      const auto seed =
          static_cast<std::uint32_t>(patch.seed * 2654435761u + l * 40503u + n * 97u + 1u);
      RenderNote(layer, layer.notes[n], seed, rate, patch.channels, samples);
    }
  }
  ApplyEcho(patch.echo, rate, patch.channels, samples);

  if (patch.duration > 0.f) {
    const std::size_t kept = KeptFrames(patch);
    if (patch.loop) {
      // Tails that run past the end sound again at the start, so the loop joins without a gap.
      for (std::size_t i = kept * channels; i < samples.size(); ++i)
        samples[i % (kept * channels)] += samples[i];
      samples.resize(kept * channels);
    } else {
      samples.resize(std::min(samples.size(), kept * channels));
      // A cut through a sounding note would click, so the last 5 ms fade out and the final frame
      // is exactly 0.
      const std::size_t fade = std::min(kept, static_cast<std::size_t>(END_FADE_SECONDS * rate));
      for (std::size_t f = 0; f < fade; ++f)
        for (std::size_t c = 0; c < channels; ++c)
          samples[(kept - 1 - f) * channels + c] *=
              static_cast<float>(f) / static_cast<float>(fade);
    }
  }

  if (patch.peak > 0.f) {
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Silence is left alone, which avoids dividing by zero.
    if (peak > 0.f)
      for (float& s : samples) s *= patch.peak / peak;
  }
  return samples;
}

}  // namespace

std::shared_ptr<AudioClip> Synthesizer::Render(const SynthPatch& patch, const std::string& name) {
  // The function holds its own copy of the patch, so the caller's may change or go away before the
  // samples are made.
  return std::make_shared<AudioClip>(name, patch.sampleRate, patch.channels, ClipFrames(patch),
                                     [patch] { return RenderSamples(patch); });
}

}  // namespace engine
