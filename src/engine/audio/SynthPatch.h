#pragma once
// Authored parameters of a synthesized clip: layers of oscillators or noise, each with an
// envelope, a pitch slide, vibrato, phase modulation, a filter sweep and drive, played as one
// hit or as a list of notes; an optional echo; looped clips fold their tails onto the start.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Triangle, Saw, Square, Noise, BrownNoise };
enum class SlideCurve { Exponential, Linear };
enum class FilterType { None, LowPass, HighPass, BandPass };

struct EnvelopeShape {
  float attack = 0.005f;
  float decay = 0.f;
  float sustain = 1.f;  // level held after the decay, 0 ... 1
  float release = 0.05f;
};

struct FilterShape {
  FilterType type = FilterType::None;
  float cutoff = 1000.f;
  float cutoffEnd = 1000.f;  // swept to over the whole note
  float q = 0.7071f;
};

struct VibratoShape {
  float rate = 0.f;   // Hz
  float depth = 0.f;  // semitones either way
  float delay = 0.f;  // seconds into the note before it starts
};

struct PhaseModulation {
  float ratio = 1.f;  // modulator frequency over the carrier's
  float index = 0.f;
  float indexEnd = 0.f;  // swept to over the whole note
};

struct EchoShape {
  float delay = 0.f;
  float feedback = 0.f;
  float mix = 0.f;
};

struct SynthNote {
  float at = 0.f;  // seconds after the layer's start
  float frequency = 440.f;
  float length = 0.1f;  // gate time; the release follows
  float gain = 1.f;
};

struct SynthLayer {
  Waveform wave = Waveform::Sine;
  float duty = 0.5f;
  // Slides multiply each note's pitch by slideRatio over slideTime (0: the whole note).
  float slideRatio = 1.f;
  float slideTime = 0.f;
  SlideCurve slideCurve = SlideCurve::Exponential;
  VibratoShape vibrato;
  PhaseModulation modulation;
  EnvelopeShape envelope;
  FilterShape filter;
  float drive = 0.f;  // soft saturation amount, 0 is clean
  float gain = 1.f;
  float pan = 0.f;
  std::vector<SynthNote> notes;
};

struct SynthPatch {
  int sampleRate = 44100;
  int channels = 1;
  float duration = 0.f;  // 0: until the last tail dies
  bool loop = false;
  float peak = 0.9f;  // normalized to this; 0 keeps the raw level
  std::uint32_t seed = 1;
  EchoShape echo;
  std::vector<SynthLayer> layers;

  // Throws AudioDataError naming `file` and the field.
  static SynthPatch FromJson(const nlohmann::json& json, const std::string& file,
                             const std::string& path = "");
  // "A4" is 440 Hz; sharps with '#', flats with 'b'; nothing for a text that is no note.
  static bool NoteFrequency(const std::string& note, float& frequency);
};

}  // namespace engine
