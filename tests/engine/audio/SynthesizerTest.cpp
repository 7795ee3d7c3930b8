/*
 * Renders small JSON patches to audio clips and checks them by measurement rather than against
 * stored samples. Most synthesis cases go through Render and then read length, peak level, zero
 * crossings or stretches of silence straight from the interleaved sample data. Sample offsets are
 * written as seconds times 44100, the rate the first synthesis test confirms for a patch that
 * names none. The patch tests cover note parsing and the wording of errors for bad data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDataError.h"
#include "engine/audio/Synthesizer.h"

namespace engine {
namespace {

// The patch is parsed, validated under the name "test.json" and rendered in one go, so bad JSON or
// a rejected field throws here and fails the calling test.
std::shared_ptr<AudioClip> Render(const char* text) {
  return Synthesizer::Render(SynthPatch::FromJson(nlohmann::json::parse(text), "test.json"), "t");
}

// Runs over the interleaved data of all channels and gives 0 for a clip with no samples.
float Peak(const AudioClip& clip) {
  float p = 0.f;
  for (float s : clip.data()) p = std::max(p, std::fabs(s));
  return p;
}

// Zero crossings per second of the first channel: twice the frequency of a plain tone.
float CrossingRate(const AudioClip& clip, std::size_t from, std::size_t to) {
  // Needs from < to, and to no greater than the clip's frame count. Over 22050 frames at 44100 Hz,
  // 1000 crossings give 1000 * 44100 / 22050 = 2000 per second, a 1000 Hz tone.
  int crossings = 0;
  const auto& d = clip.data();
  const std::size_t c = static_cast<std::size_t>(clip.channels());
  for (std::size_t i = from + 1; i < to; ++i)
    if ((d[(i - 1) * c] < 0.f) != (d[i * c] < 0.f)) ++crossings;
  return static_cast<float>(crossings) * static_cast<float>(clip.frequency()) /
         static_cast<float>(to - from);
}

TEST(SynthPatch, NoteNames) {
  struct Case {
    const char* note;
    float hz;
  };
  // Letter case is ignored, sharps and flats of one pitch agree, and octaves may be negative: A-1
  // lies five octaves below A4, 440 / 32 = 13.75 Hz.
  for (const Case c : {Case{"A4", 440.f}, Case{"a4", 440.f}, Case{"C4", 261.626f},
                       Case{"C#5", 554.365f}, Case{"Db5", 554.365f}, Case{"A-1", 13.75f}}) {
    float f = 0.f;
    ASSERT_TRUE(SynthPatch::NoteFrequency(c.note, f)) << c.note;
    EXPECT_NEAR(f, c.hz, 0.01f) << c.note;
  }
  float f = 0.f;
  for (const char* bad : {"", "H4", "A", "A#", "A4x", "C123"})
    EXPECT_FALSE(SynthPatch::NoteFrequency(bad, f)) << bad;
}

TEST(SynthPatch, BadDataNamesTheFileAndField) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"layers":[{"wave":"sinus"}]})", "test.json: layers[0].wave: unknown waveform"},
      {R"({"layers":[{"envelope":{"atack":0.1}}]})",
       "test.json: layers[0].envelope.atack: unknown field"},
      {R"({"layers":[{"gain":-1}]})", "test.json: layers[0].gain: -1 is outside 0 ... 16"},
      {R"({"layers":[{"note":"Q4"}]})", "test.json: layers[0].note: \"Q4\" is not a note"},
      {R"({"layers":[{"steps":["C4", 3]}]})", "test.json: layers[0].steps[1]: expected a note"},
      {R"({"layers":[]})", "test.json: layers: expected a list"},
      {R"({"loop":true,"layers":[{}]})", "test.json: duration: a looped clip needs its length"},
      {R"({"layers":[{"frequency":"high"}]})", "test.json: layers[0].frequency: expected a number"},
  };
  for (const Case& c : cases) {
    try {
      SynthPatch::FromJson(nlohmann::json::parse(c.json), "test.json");
      // Reached only if FromJson returned without throwing.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const AudioDataError& e) {
      // A substring match, so the message may carry more text around the file and field.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(Synthesizer, ToneHasItsPitchAndIsNormalized) {
  auto clip = Render(R"({"layers":[{"wave":"sine","frequency":1000,"length":0.5,
                        "envelope":{"attack":0,"release":0}}]})");
  EXPECT_EQ(clip->frequency(), 44100);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  EXPECT_NEAR(Peak(*clip), 0.9f, 1e-4f);
  // 22050 frames are the whole 0.5 s; with attack and release at 0 the tone sounds from the first
  // frame to the last.
  EXPECT_NEAR(CrossingRate(*clip, 0, 22050), 2000.f, 10.f);
}

TEST(Synthesizer, SlideEndsAtItsTarget) {
  auto clip = Render(R"({"layers":[{"wave":"triangle","frequency":400,"slideTo":1600,
                        "slideTime":0.1,"length":0.4,"envelope":{"attack":0,"release":0}}]})");
  // The window runs from 0.2 s to 0.4 s, after the 0.1 s slide has finished, so only the target of
  // 1600 Hz is heard: 3200 crossings per second.
  EXPECT_NEAR(CrossingRate(*clip, 4410 * 2, 4410 * 4), 3200.f, 40.f);
}

TEST(Synthesizer, StepsPlaceNotesOnTheGrid) {
  auto clip = Render(R"({"layers":[{"wave":"square","note":"A4","steps":["x",null,"A5","."],
                        "stepTime":0.1,"stepLength":0.05,"repeat":2,
                        "envelope":{"attack":0,"release":0}}]})");
  // The second pass starts at 4 * 0.1 = 0.4 s, and its A5 at 0.6 s sounds for 0.05 s. The closing
  // rest adds no length.
  EXPECT_NEAR(clip->length(), 0.65f, 0.01f);
  const auto& d = clip->data();
  // Takes seconds and uses them as data offsets directly, which holds only for a mono clip.
  const auto silentFrom = [&](float a, float b) {
    return std::all_of(d.begin() + static_cast<long>(a * 44100),
                       d.begin() + static_cast<long>(b * 44100), [](float s) { return s == 0.f; });
  };
  EXPECT_TRUE(silentFrom(0.06f, 0.19f)) << "rest after the first note";
  EXPECT_FALSE(silentFrom(0.2f, 0.25f));
  // A5 is 880 Hz, so 1760 crossings per second. In this 0.05 s window one crossing counts for 20,
  // and the tolerance of 30 allows for one at the edge.
  EXPECT_NEAR(CrossingRate(*clip, static_cast<std::size_t>(0.2 * 44100),
                           static_cast<std::size_t>(0.25 * 44100)),
              1760.f, 30.f);
  EXPECT_FALSE(silentFrom(0.6f, 0.64f)) << "the repeat's last note";
}

TEST(Synthesizer, LoopFoldsTheTailOntoTheStart) {
  auto clip = Render(R"({"duration":1,"loop":true,"peak":0,"layers":[{"wave":"sine",
                        "frequency":100,"start":0.8,"length":0.4,"envelope":{"attack":0,"release":0}}]})");
  // The layer ends at 0.8 + 0.4 = 1.2 s, yet the loop stays exactly 1 s long; the last 0.2 s is
  // moved to the start.
  EXPECT_EQ(clip->samples(), 44100u);
  EXPECT_GT(std::fabs(clip->data()[44100 / 10]), 0.f) << "the part past the end sounds at 0.1 s";
  // 0.5 s lies between the folded tail, which ends at 0.2 s, and the layer's start at 0.8 s.
  EXPECT_EQ(clip->data()[44100 / 2], 0.f);
}

TEST(Synthesizer, StereoPansLayersAndEchoRepeats) {
  auto clip = Render(R"({"channels":2,"peak":0,"echo":{"delay":0.2,"feedback":0.5,"mix":0.5},
                        "layers":[{"wave":"noise","pan":-1,"length":0.05,
                        "envelope":{"attack":0,"release":0}}]})");
  ASSERT_EQ(clip->channels(), 2);
  const auto& d = clip->data();
  float right = 0.f, echoed = 0.f;
  for (std::size_t i = 0; i < clip->samples(); ++i)
    right = std::max(right, std::fabs(d[2 * i + 1]));
  // Frame 8820 is 0.2 s, one echo delay in. The dry noise stopped at 0.05 s, so whatever the left
  // channel holds here is echo.
  for (std::size_t i = 8820; i < 8820 + 2000; ++i) echoed = std::max(echoed, std::fabs(d[2 * i]));
  EXPECT_EQ(right, 0.f);
  EXPECT_GT(echoed, 0.2f);
  EXPECT_GT(clip->length(), 2.f) << "the echo tail is kept";
}

TEST(Synthesizer, SameSeedSameSamples) {
  const char* noise = R"({"seed":7,"layers":[{"wave":"brownNoise","length":0.1,
                        "filter":{"type":"bandpass","cutoff":800,"cutoffEnd":3000,"q":2}}]})";
  // Compared without tolerance: two separate renders must agree in every sample, noise and filter
  // sweep included.
  EXPECT_EQ(Render(noise)->data(), Render(noise)->data());
}

}  // namespace
}  // namespace engine
