#pragma once
// Strict reading of one JSON object of audio data: typed members with defaults and ranges, and
// members that nothing read are reported, so a misspelt field is an error instead of a silent
// default. Every failure throws AudioDataError naming the file and the field.
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/audio/AudioDataError.h"

namespace engine {

class AudioJsonReader {
 public:
  // `file` names the source in messages; `path` is the object's place inside it ("" at the root).
  AudioJsonReader(const nlohmann::json& object, std::string file, std::string path = "");

  bool has(const char* key) const { return json_.contains(key); }
  float number(const char* key, float fallback, float min, float max);
  int integer(const char* key, int fallback, int min, int max);
  bool boolean(const char* key, bool fallback);
  std::string text(const char* key, const std::string& fallback);
  // The member as it stands (nullptr when absent), counted as read.
  const nlohmann::json* raw(const char* key);
  AudioJsonReader child(const char* key);
  AudioJsonReader element(const char* key, const nlohmann::json& item, std::size_t index) const;

  const std::string& file() const { return file_; }
  std::string where(const char* key) const;
  [[noreturn]] void fail(const char* key, const std::string& what) const;
  // Throws when a member was never read.
  void finish() const;

 private:
  const nlohmann::json& json_;
  std::string file_;
  std::string path_;
  std::set<std::string> read_;
};

}  // namespace engine
