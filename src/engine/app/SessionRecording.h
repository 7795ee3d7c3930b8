#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// A run as --record keeps it, so that --input plays it back exactly: what the run read from
// outside (the header) and every input event in the frame it reached the app. Stored as an
// input script, { "recording": { header }, "actions": [ { "frame": N, "event": ... } ] }.
struct SessionRecording {
  static constexpr int kVersion = 1;

  struct Entry {
    // Input: applied by the world's input service. Gated: taken by one of the app's input
    // gates (a tap on a video's close button). Focus: the window gained or lost focus.
    enum class Kind { Input, Gated, Focus };
    int frame = 0;  // the run's frame (Time::frameCount) it belongs to
    Kind kind = Kind::Input;
    InputEvent input;
    bool focus = false;
    // A press: the interface object under it, "" over none. A replay checks it is there.
    std::string over;
  };

  int width = 0;  // the screen in pixels at the start
  int height = 0;
  bool headless = false;         // headless runs finish videos at once
  std::int64_t clockMicros = 0;  // the device clock at the start, UTC
  std::uint64_t seed = 0;        // the game's random source
  std::string lang;
  std::string ads;
  int remoteTimestamp = 0;        // the remote configuration's time stamp
  std::vector<float> frameTimes;  // each frame's real seconds, in order
  std::vector<Entry> entries;     // in the order they reached the app

  nlohmann::ordered_json ToJson() const;
  // Nothing (and the reason) for data that is no recording or a broken one.
  static std::optional<SessionRecording> FromJson(const nlohmann::json& data, std::string& error);
  // True when the file is a recording; a plain input script is not.
  static bool IsRecordingFile(const std::filesystem::path& path);
  static std::optional<SessionRecording> LoadFile(const std::filesystem::path& path,
                                                  std::string& error);
  // One entry as the replay names it in a message.
  static std::string Describe(const Entry& entry);
};

}  // namespace engine
