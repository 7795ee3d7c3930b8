/*
 * Reads one JSON object member by member. The typed getters go through raw, which records the key,
 * and finish rejects members that were not recorded, so it must come after the last read. Nested
 * readers carry a longer path for messages, but keep their own record and need their own finish.
 * The JSON is held by reference and must outlive the reader.
 */
#include "engine/audio/AudioJsonReader.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

// Cuts the trailing zeros and a bare point from to_string's six decimals: 4.000000 becomes "4" and
// 0.250000 becomes "0.25".
std::string Describe(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

AudioJsonReader::AudioJsonReader(const nlohmann::json& object, std::string file, std::string path)
    : json_(object), file_(std::move(file)), path_(std::move(path)) {
  if (!json_.is_object())
    throw AudioDataError(file_ + ": " + (path_.empty() ? std::string("file") : path_) +
                         ": expected an object");
}

std::string AudioJsonReader::where(const char* key) const {
  return path_.empty() ? std::string(key) : path_ + "." + key;
}

void AudioJsonReader::fail(const char* key, const std::string& what) const {
  throw AudioDataError(file_ + ": " + where(key) + ": " + what);
}

const nlohmann::json* AudioJsonReader::raw(const char* key) {
  // Only raw records a key; has does not, so a member that was merely tested still counts as
  // unknown in finish.
  read_.insert(key);
  const auto it = json_.find(key);
  return it == json_.end() ? nullptr : &*it;
}

float AudioJsonReader::number(const char* key, float fallback, float min, float max) {
  const nlohmann::json* v = raw(key);
  if (!v) return fallback;
  if (!v->is_number()) fail(key, "expected a number");
  const float f = v->get<float>();
  // NaN compares false with both bounds, so it needs the isfinite test.
  if (!std::isfinite(f) || f < min || f > max)
    fail(key, Describe(f) + " is outside " + Describe(min) + " ... " + Describe(max));
  return f;
}

int AudioJsonReader::integer(const char* key, int fallback, int min, int max) {
  const nlohmann::json* v = raw(key);
  if (!v) return fallback;
  if (!v->is_number_integer()) fail(key, "expected a whole number");
  // Read wider than int, so 3000000000 is refused by the range check instead of being narrowed
  // first.
  const long long i = v->get<long long>();
  if (i < min || i > max)
    fail(key,
         std::to_string(i) + " is outside " + std::to_string(min) + " ... " + std::to_string(max));
  return static_cast<int>(i);
}

bool AudioJsonReader::boolean(const char* key, bool fallback) {
  const nlohmann::json* v = raw(key);
  if (!v) return fallback;
  if (!v->is_boolean()) fail(key, "expected true or false");
  return v->get<bool>();
}

std::string AudioJsonReader::text(const char* key, const std::string& fallback) {
  const nlohmann::json* v = raw(key);
  if (!v) return fallback;
  if (!v->is_string()) fail(key, "expected a text");
  return v->get<std::string>();
}

AudioJsonReader AudioJsonReader::child(const char* key) {
  const nlohmann::json* v = raw(key);
  // Unlike the typed getters there is no default: an absent child is an error.
  if (!v) fail(key, "missing");
  if (!v->is_object()) fail(key, "expected an object");
  return AudioJsonReader(*v, file_, where(key));
}

AudioJsonReader AudioJsonReader::element(const char* key, const nlohmann::json& item,
                                         std::size_t index) const {
  // Item 2 of "groups" at the root becomes "groups[2]", and its name field "groups[2].name". The
  // key is not recorded here; the list must have been read with raw.
  const std::string place = where(key) + "[" + std::to_string(index) + "]";
  if (!item.is_object()) throw AudioDataError(file_ + ": " + place + ": expected an object");
  return AudioJsonReader(item, file_, place);
}

void AudioJsonReader::finish() const {
  for (const auto& [key, value] : json_.items())
    if (!read_.contains(key)) fail(key.c_str(), "unknown field");
}

}  // namespace engine
