/*
 * Turns authored JSON into a SynthPatch. FromJson reads the clip-wide fields first, then passes
 * each layer to ReadLayer, which gives nested objects to small readers of their own and reduces a
 * single hit, a note list or a step pattern to the same list of SynthNote. Fields left out take a
 * fallback, often one derived from a field read just before, so the order of reads matters. Each
 * reader calls finish after its last field.
 */
#include "engine/audio/SynthPatch.h"

#include <cctype>
#include <cmath>

#include "engine/audio/AudioJsonReader.h"

namespace engine {

namespace {

constexpr float MAX_SECONDS = 120.f;
constexpr float MAX_FREQUENCY = 96000.f;

// Relies on fail never returning: there is no value to give back after it. ReadFilterType does the
// same.
Waveform ReadWaveform(AudioJsonReader& r) {
  const std::string name = r.text("wave", "sine");
  if (name == "sine") return Waveform::Sine;
  if (name == "triangle") return Waveform::Triangle;
  if (name == "saw") return Waveform::Saw;
  if (name == "square") return Waveform::Square;
  if (name == "noise") return Waveform::Noise;
  if (name == "brownNoise") return Waveform::BrownNoise;
  r.fail("wave",
         "unknown waveform \"" + name + "\" (sine, triangle, saw, square, noise, brownNoise)");
}

FilterType ReadFilterType(AudioJsonReader& r) {
  const std::string name = r.text("type", "lowpass");
  if (name == "lowpass") return FilterType::LowPass;
  if (name == "highpass") return FilterType::HighPass;
  if (name == "bandpass") return FilterType::BandPass;
  r.fail("type", "unknown filter \"" + name + "\" (lowpass, highpass, bandpass)");
}

// Takes a pitch either as a number or as a note name, never both, and uses the fallback when
// neither key is present. Layers pass their default here, and listed notes pass their layer's
// pitch.
float ReadPitch(AudioJsonReader& r, const char* frequencyKey, const char* noteKey, float fallback) {
  if (r.has(frequencyKey) && r.has(noteKey))
    r.fail(noteKey, std::string("give either this or ") + frequencyKey);
  if (r.has(noteKey)) {
    const std::string note = r.text(noteKey, "");
    float f = 0.f;
    if (!SynthPatch::NoteFrequency(note, f))
      r.fail(noteKey, "\"" + note + "\" is not a note like A4 or C#5");
    return f;
  }
  return r.number(frequencyKey, fallback, 0.01f, MAX_FREQUENCY);
}

EnvelopeShape ReadEnvelope(AudioJsonReader r) {
  EnvelopeShape e;
  e.attack = r.number("attack", e.attack, 0.f, MAX_SECONDS);
  e.decay = r.number("decay", e.decay, 0.f, MAX_SECONDS);
  e.sustain = r.number("sustain", e.sustain, 0.f, 1.f);
  e.release = r.number("release", e.release, 0.f, MAX_SECONDS);
  r.finish();
  return e;
}

// A filter object without a type still filters, as a lowpass; FilterType::None remains only for
// layers that have no filter object.
FilterShape ReadFilter(AudioJsonReader r, int sampleRate) {
  FilterShape f;
  f.type = ReadFilterType(r);
  // Half the sample rate is the highest frequency the samples can hold, so at 44100 Hz the cutoff
  // limit is 22050 Hz.
  const float nyquist = static_cast<float>(sampleRate) * 0.5f;
  f.cutoff = r.number("cutoff", f.cutoff, 10.f, nyquist);
  // Falls back to the cutoff just read, so a filter that gives only a cutoff does not sweep. The
  // modulation index below works the same way.
  f.cutoffEnd = r.number("cutoffEnd", f.cutoff, 10.f, nyquist);
  f.q = r.number("q", f.q, 0.1f, 30.f);
  r.finish();
  return f;
}

VibratoShape ReadVibrato(AudioJsonReader r) {
  VibratoShape v;
  v.rate = r.number("rate", v.rate, 0.f, 100.f);
  v.depth = r.number("depth", v.depth, 0.f, 24.f);
  v.delay = r.number("delay", v.delay, 0.f, MAX_SECONDS);
  r.finish();
  return v;
}

PhaseModulation ReadModulation(AudioJsonReader r) {
  PhaseModulation m;
  m.ratio = r.number("ratio", m.ratio, 0.01f, 64.f);
  m.index = r.number("index", m.index, 0.f, 50.f);
  m.indexEnd = r.number("indexEnd", m.index, 0.f, 50.f);
  r.finish();
  return m;
}

EchoShape ReadEcho(AudioJsonReader r) {
  EchoShape e;
  // These fallbacks differ from the zeros in EchoShape, so an empty echo object still gives an
  // audible echo. Feedback is limited below 1 so that each repeat is quieter than the one before.
  e.delay = r.number("delay", 0.1f, 0.001f, 5.f);
  e.feedback = r.number("feedback", 0.3f, 0.f, 0.95f);
  e.mix = r.number("mix", 0.3f, 0.f, 1.f);
  r.finish();
  return e;
}

// Adds the layer's start to each note's time, so the stored times count from the start of the
// clip. Pitch and length left out of a note come from the layer. The caller has already checked
// that the key exists, which is why the list is used without a null test.
void ReadNotes(AudioJsonReader& r, SynthLayer& layer, float pitch, float length, float start) {
  const nlohmann::json* list = r.raw("notes");
  if (!list->is_array() || list->empty()) r.fail("notes", "expected a list of notes");
  for (std::size_t i = 0; i < list->size(); ++i) {
    AudioJsonReader n = r.element("notes", (*list)[i], i);
    SynthNote note;
    note.at = start + n.number("at", 0.f, 0.f, MAX_SECONDS);
    note.frequency = ReadPitch(n, "frequency", "note", pitch);
    note.length = n.number("length", length, 0.f, MAX_SECONDS);
    note.gain = n.number("gain", 1.f, 0.f, 16.f);
    n.finish();
    layer.notes.push_back(note);
  }
}

void ReadSteps(AudioJsonReader& r, SynthLayer& layer, float pitch, float start) {
  const nlohmann::json* steps = r.raw("steps");
  if (!steps->is_array() || steps->empty()) r.fail("steps", "expected a list of notes and rests");
  const float stepTime = r.number("stepTime", 0.125f, 0.001f, MAX_SECONDS);
  const float gate = r.number("stepLength", stepTime * 0.5f, 0.f, MAX_SECONDS);
  const int repeat = r.integer("repeat", 1, 1, 1024);
  const std::string where = r.where("steps");
  std::vector<SynthNote> bar;
  for (std::size_t i = 0; i < steps->size(); ++i) {
    const nlohmann::json& step = (*steps)[i];
    // A rest adds no note but still takes up its time, because note times come from the index i.
    if (step.is_null()) continue;
    // Anything that is not a string becomes "?", which is no note name and so ends in the error
    // below.
    const std::string text = step.is_string() ? step.get<std::string>() : "?";
    if (text == "." || text == "-") continue;
    // Starts with the layer's pitch, which "x" keeps and a note name overwrites.
    SynthNote note{static_cast<float>(i) * stepTime, pitch, gate, 1.f};
    if (text != "x" && !SynthPatch::NoteFrequency(text, note.frequency))
      throw AudioDataError(
          r.file() + ": " + where + "[" + std::to_string(i) +
          "]: expected a note like C4, \"x\" for the layer's pitch, or null or \".\" for a rest");
    bar.push_back(note);
  }
  // Counts every step, so rests at the end of the list also delay the next repeat.
  const float barTime = static_cast<float>(steps->size()) * stepTime;
  for (int k = 0; k < repeat; ++k)
    for (SynthNote note : bar) {
      note.at += start + static_cast<float>(k) * barTime;
      layer.notes.push_back(note);
    }
}

SynthLayer ReadLayer(AudioJsonReader r, int sampleRate) {
  SynthLayer layer;
  layer.wave = ReadWaveform(r);
  const bool noise = layer.wave == Waveform::Noise || layer.wave == Waveform::BrownNoise;
  // Noise is held at its pitch like a sample-and-hold; by default it changes every sample.
  const float pitch =
      ReadPitch(r, "frequency", "note", noise ? static_cast<float>(sampleRate) : 440.f);
  layer.duty = r.number("duty", layer.duty, 0.01f, 0.99f);
  if (r.has("slideTo") && r.has("slideSemitones"))
    r.fail("slideSemitones", "give either this or slideTo");
  // Stored as a ratio, so every note slides by the same interval: at a pitch of 440, a slideTo of
  // 220 gives 0.5, and a note at 880 then ends at 440.
  if (r.has("slideTo")) layer.slideRatio = r.number("slideTo", pitch, 0.01f, MAX_FREQUENCY) / pitch;
  // Twelve semitones are an octave: 12 gives a ratio of 2 and -12 gives 0.5.
  if (r.has("slideSemitones"))
    layer.slideRatio = std::exp2(r.number("slideSemitones", 0.f, -96.f, 96.f) / 12.f);
  layer.slideTime = r.number("slideTime", 0.f, 0.f, MAX_SECONDS);
  const std::string curve = r.text("slideCurve", "exponential");
  if (curve == "linear")
    layer.slideCurve = SlideCurve::Linear;
  else if (curve != "exponential")
    r.fail("slideCurve", "unknown curve \"" + curve + "\" (exponential, linear)");
  if (r.has("vibrato")) layer.vibrato = ReadVibrato(r.child("vibrato"));
  if (r.has("fm")) layer.modulation = ReadModulation(r.child("fm"));
  if (r.has("envelope")) layer.envelope = ReadEnvelope(r.child("envelope"));
  if (r.has("filter")) layer.filter = ReadFilter(r.child("filter"), sampleRate);
  layer.drive = r.number("drive", 0.f, 0.f, 50.f);
  layer.gain = r.number("gain", 1.f, 0.f, 16.f);
  layer.pan = r.number("pan", 0.f, -1.f, 1.f);
  const float start = r.number("start", 0.f, 0.f, MAX_SECONDS);
  const float length = r.number("length", 0.1f, 0.f, MAX_SECONDS);
  if (r.has("notes") && r.has("steps")) r.fail("steps", "give either this or notes");
  if (r.has("notes")) {
    ReadNotes(r, layer, pitch, length, start);
  } else if (r.has("steps")) {
    ReadSteps(r, layer, pitch, start);
  } else {
    // Without a list the layer is one hit. Its note gain is 1 because the layer's gain is applied
    // separately when rendering.
    layer.notes.push_back({start, pitch, length, 1.f});
  }
  r.finish();
  return layer;
}

}  // namespace

// Converts a letter in either case, an optional accidental and an octave to equal-tempered pitch.
// Octaves begin at C, so A4 is 12 * 5 + 9 = 69 and gives 440 Hz, while C4 is 60 and gives about
// 261.6 Hz. A flat may cross the octave: Cb4 is 59, the same as B3. On failure `frequency` is left
// untouched.
bool SynthPatch::NoteFrequency(const std::string& note, float& frequency) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (note.size() < 2) return false;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  if (letter < 'A' || letter > 'G') return false;
  int semitone = kSemitones[letter - 'A'];
  std::size_t i = 1;
  if (note[i] == '#') {
    ++semitone;
    ++i;
  } else if (note[i] == 'b') {
    --semitone;
    ++i;
  }
  const std::string octaveText = note.substr(i);
  // At most two characters, such as "10" or "-1", so std::stoi below cannot overflow. A lone "-"
  // is turned away by the next check.
  if (octaveText.empty() || octaveText.size() > 2) return false;
  std::size_t digits = octaveText[0] == '-' ? 1 : 0;
  if (digits == octaveText.size()) return false;
  for (std::size_t k = digits; k < octaveText.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(octaveText[k]))) return false;
  const int octave = std::stoi(octaveText);
  const int midi = 12 * (octave + 1) + semitone;
  frequency = 440.f * std::exp2(static_cast<float>(midi - 69) / 12.f);
  return true;
}

SynthPatch SynthPatch::FromJson(const nlohmann::json& json, const std::string& file,
                                const std::string& path) {
  AudioJsonReader r(json, file, path);
  SynthPatch patch;
  r.text("description", "");
  // Must be read before the layers, which use it as the filter limit and as the default pitch of
  // noise.
  patch.sampleRate = r.integer("sampleRate", patch.sampleRate, 8000, 96000);
  patch.channels = r.integer("channels", patch.channels, 1, 2);
  patch.duration = r.number("duration", 0.f, 0.f, MAX_SECONDS);
  patch.loop = r.boolean("loop", false);
  // The loop length decides where tails are folded back, so it cannot be left to the last tail.
  if (patch.loop && patch.duration <= 0.f) r.fail("duration", "a looped clip needs its length");
  patch.peak = r.number("peak", patch.peak, 0.f, 1.f);
  patch.seed = static_cast<std::uint32_t>(r.integer("seed", 1, 0, 1 << 30));
  if (r.has("echo")) patch.echo = ReadEcho(r.child("echo"));
  const nlohmann::json* layers = r.raw("layers");
  if (!layers || !layers->is_array() || layers->empty())
    r.fail("layers", "expected a list of at least one layer");
  for (std::size_t i = 0; i < layers->size(); ++i)
    patch.layers.push_back(ReadLayer(r.element("layers", (*layers)[i], i), patch.sampleRate));
  r.finish();
  return patch;
}

}  // namespace engine
