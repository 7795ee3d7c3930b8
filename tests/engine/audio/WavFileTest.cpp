/*
 * Checks that a clip survives a save and load through a temporary file, and that a file which is
 * not a WAV raises an error containing its file name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/WavFile.h"

namespace engine {
namespace {

TEST(WavFile, SavedClipLoadsBack) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "wav_roundtrip.wav";
  // Six interleaved values over two channels make three frames, hence samples() of 3 below.
  AudioClip clip("x", 22050, 2, {0.f, 0.5f, -0.5f, 1.f, -1.f, 0.25f});
  WavFile::Save(clip, path);
  auto loaded = WavFile::Load(path);
  EXPECT_EQ(loaded->name(), "wav_roundtrip");
  EXPECT_EQ(loaded->frequency(), 22050);
  EXPECT_EQ(loaded->channels(), 2);
  ASSERT_EQ(loaded->samples(), 3u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(loaded->data()[i], clip.data()[i], 1e-4f);
  std::filesystem::remove(path);
}

TEST(WavFile, UnreadableFileIsAnErrorNamingIt) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "not_a_wav.wav";
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // opens it.
  std::ofstream(path) << "hello";
  try {
    WavFile::Load(path);
    ADD_FAILURE() << "loaded a text file";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("not_a_wav.wav"), std::string::npos) << e.what();
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
