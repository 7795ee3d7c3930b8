/*
 * Moves sound between WAV files and AudioClip's interleaved float samples. Load lets SDL decode
 * the file, converts the result to native-endian floats in one or two channels at the file's own
 * rate, and hands the samples to a new clip. Save goes the other way without SDL: it builds a
 * 44-byte header and 16-bit samples in memory with the Put helpers, then writes them in one go.
 */
#include "engine/audio/WavFile.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// Owns the buffer SDL allocates, so each throw in Load still frees it; SDL_FreeWAV accepts null,
// which covers a failed load.
struct WavBuffer {
  Uint8* data = nullptr;
  ~WavBuffer() { SDL_FreeWAV(data); }
};

// Low byte first by shifting, so the output is little-endian on any host.
void PutU16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::vector<char>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::shared_ptr<AudioClip> WavFile::Load(const std::filesystem::path& path) {
  const std::string name = path.string();
  SDL_AudioSpec spec{};
  WavBuffer wav;
  Uint32 length = 0;
  if (!SDL_LoadWAV(name.c_str(), &spec, &wav.data, &length))
    throw std::runtime_error(name + ": cannot read WAV: " + SDL_GetError());
  // Mono stays mono, and anything wider than stereo is mixed down to two channels.
  const Uint8 channels = std::min<Uint8>(spec.channels, 2);
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, channels,
                        spec.freq) < 0)
    throw std::runtime_error(name + ": unsupported WAV format: " + SDL_GetError());
  // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
  // the input, not just the final one.
  std::vector<Uint8> bytes(static_cast<std::size_t>(length) *
                           static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(bytes.data(), wav.data, length);
  cvt.buf = bytes.data();
  cvt.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&cvt) != 0)
    throw std::runtime_error(name + ": cannot convert WAV: " + SDL_GetError());
  std::vector<float> samples(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  // Drops a trailing partial frame: 7 stereo samples become 6.
  const std::size_t whole = samples.size() - samples.size() % channels;
  samples.resize(whole);
  return std::make_shared<AudioClip>(path.stem().string(), spec.freq, channels, std::move(samples));
}

void WavFile::Save(const AudioClip& clip, const std::filesystem::path& path) {
  const auto channels = static_cast<std::uint16_t>(clip.channels());
  const auto rate = static_cast<std::uint32_t>(clip.frequency());
  const auto dataBytes = static_cast<std::uint32_t>(clip.data().size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own 8 bytes of tag and size, hence 36 of the 44 header bytes.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, channels);
  PutU32(out, rate);
  PutU32(out, rate * channels * 2);
  PutU16(out, static_cast<std::uint16_t>(channels * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (float s : clip.data()) {
    // Clamping first keeps loud samples from wrapping in 16 bits; 0.5 becomes 16384, and -1
    // becomes -32767.
    const long v = std::lround(std::clamp(s, -1.f, 1.f) * 32767.f);
    PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw std::runtime_error(path.string() + ": cannot open for writing");
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file) throw std::runtime_error(path.string() + ": write failed");
}

}  // namespace engine
