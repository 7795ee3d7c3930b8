// Every sound of the bank loads from its own file and renders to something audible that does
// not clip. The renders are written as WAV files for listening: to $SNIP_AUDIO_REVIEW_DIR, or to
// a folder under the test temp directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "game/audio/Audio.h"
#include "game/audio/SoundEffectLibrary.h"

namespace game {
namespace {

// The bank's fields as their authored values.
class FieldCollector : public engine::FieldVisitor {
 public:
  std::map<std::string, nlohmann::json> values;
  // Only plain values are kept, keyed by field name; references and nested structures are ignored
  // below.
  void value(const char* name, engine::ValueField& f) override { values[name] = f.get(); }
  void refField(const char*, engine::RefField&) override {}
  void refListField(const char*, engine::RefListField&) override {}
  void structField(const char*, engine::StructListField&, bool) override {}
};

std::filesystem::path ReviewDir() {
  const char* chosen = std::getenv("SNIP_AUDIO_REVIEW_DIR");
  std::filesystem::path dir =
      chosen ? chosen : std::filesystem::path(::testing::TempDir()) / "snip_audio_review";
  std::filesystem::create_directories(dir);
  return dir;
}

// Loudness of a clip over its samples of all channels: peak is the largest absolute value, rms the
// root of the mean square.
struct Level {
  float peak = 0.f;
  float rms = 0.f;
};

// Samples of 0.6 and -0.8 give a peak of 0.8 and an rms of about 0.71. The sum is a double because
// a long clip adds up very many small squares. A clip without samples divides zero by zero, and
// the resulting NaN fails the loudness check in ExpectAudible.
Level Measure(const engine::AudioClip& clip) {
  Level level;
  double sum = 0.0;
  for (float s : clip.data()) {
    level.peak = std::max(level.peak, std::fabs(s));
    sum += static_cast<double>(s) * s;
  }
  level.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(clip.data().size())));
  return level;
}

// Full scale is 1, so a peak of 0.99 or more counts as clipping. The checks are not fatal, so one
// bad clip does not hide the others.
void ExpectAudible(const engine::AudioClip& clip, const std::string& what) {
  const Level level = Measure(clip);
  EXPECT_GT(level.rms, 0.02f) << what << " is nearly silent";
  EXPECT_LT(level.peak, 0.99f) << what << " clips";
}

// Reads the bank's fields through the same describe call a visitor gets, then loads the effect
// each one names and measures its clips.
TEST(AudioBank, EveryFieldHasItsOwnAudibleSound) {
  engine::World world;
  engine::GameObject* bank = engine::Prefabs::Instantiate(world, "audio/bank.json");
  ASSERT_NE(bank, nullptr) << engine::Prefabs::lastError();
  Audio* audio = bank->GetComponent<Audio>();
  ASSERT_NE(audio, nullptr);
  FieldCollector fields;
  audio->describe(fields);
  // Adding or removing a sound field in Audio means changing this count.
  ASSERT_EQ(fields.values.size(), 49u);

  const std::filesystem::path dir = ReviewDir();
  std::set<std::string> assets;
  for (const auto& [field, value] : fields.values) {
    ASSERT_TRUE(value.is_string()) << field << " is not set";
    const std::string asset = value.get<std::string>();
    // The path follows from the field name: a field x must hold audio/effects/x.json.
    EXPECT_EQ(asset, "audio/effects/" + field + ".json");
    assets.insert(asset);
    auto effect = world.service<SoundEffectLibrary>().Get(asset);
    // Without this, an effect with no clips would skip the loop and pass.
    ASSERT_FALSE(effect->clips.empty()) << field;
    for (std::size_t i = 0; i < effect->clips.size(); ++i) {
      const engine::AudioClip& clip = *effect->clips[i];
      ExpectAudible(clip, field + " clip " + std::to_string(i));
      EXPECT_LT(clip.length(), 3.f) << field << " is long for a sound effect";
      engine::WavFile::Save(clip, dir / (field + "_" + std::to_string(i) + ".wav"));
    }
  }
  // The set drops duplicates, so a smaller size means that two fields share a file.
  EXPECT_EQ(assets.size(), fields.values.size()) << "each field has a file of its own";
}

// Checks the loop's length and loudness, then compares the jump from its last sample back to its
// first with the largest jump inside it.
TEST(AudioBank, MusicLoopsSeamlessly) {
  engine::World world;
  auto music = world.service<engine::AudioSystem>().clips().Get("audio/music/musicLoop.json");
  ExpectAudible(*music, "the music loop");
  EXPECT_FLOAT_EQ(music->length(), 16.f);
  EXPECT_EQ(music->channels(), 2);
  // Across the seam the wave moves no more than it does elsewhere in one sample.
  const auto& d = music->data();
  // Stereo samples alternate left and right, so the previous sample of the same channel is two
  // places back.
  float largestStep = 0.f;
  for (std::size_t i = 2; i < d.size(); ++i)
    largestStep = std::max(largestStep, std::fabs(d[i] - d[i - 2]));
  // The left channel at the seam: d[0] is its first sample and d[size - 2] its last. With 8
  // samples, that is d[6].
  EXPECT_LE(std::fabs(d[0] - d[d.size() - 2]), largestStep);
  engine::WavFile::Save(*music, ReviewDir() / "musicLoop.wav");
}

// Looks each group up by name in a new world's mixer; a missing group comes back as null.
TEST(AudioBank, MixerGroupsOfTheGameExist) {
  engine::World world;
  engine::Mixer& mixer = world.service<engine::AudioSystem>().mixer();
  for (const char* group : {"Effects", "UI", "Music"})
    EXPECT_NE(mixer.FindGroup(group), nullptr) << group;
}

}  // namespace
}  // namespace game
