/*
 * Keeps preferences as members of one JSON object and converts between its values and the
 * interface's int and string types. A read that finds no key, or a value of the wrong kind or
 * range, gives the caller's default and leaves the object untouched. Writes and real removals end
 * in OnChanged, where a derived store can react to the new contents.
 */
#include "engine/platform/MemoryPreferenceStore.h"

#include <limits>

#include "engine/core/Log.h"

namespace engine {

void MemoryPreferenceStore::WarnMismatch(const std::string& key, const char* expected) const {
  // insert reports true only for a key not yet in the set, so a value read every frame is logged
  // once.
  if (mismatchedKeys_.insert(key).second)
    Log::Warning("Saved key " + key + " does not hold " + expected +
                 "; its default is used until the game saves that key again.");
}

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (it->is_number_integer()) {
    // Unsigned values above the signed range are out of range too.
    if (it->is_number_unsigned() &&
        it->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      WarnMismatch(key, "a whole number in range");
      return defaultValue;
    }
    // Read as 64 bits first, since a direct read as int would cut the value silently: -3000000000
    // would become 1294967296.
    auto value = it->get<std::int64_t>();
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
      return static_cast<int>(value);
    WarnMismatch(key, "a whole number in range");
    return defaultValue;
  }
  WarnMismatch(key, "a whole number");
  return defaultValue;
}

std::string MemoryPreferenceStore::GetString(const std::string& key,
                                             const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (it->is_string()) return it->get<std::string>();
  WarnMismatch(key, "text");
  return defaultValue;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  OnChanged();
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  OnChanged();
}

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return values_.contains(key); }

void MemoryPreferenceStore::DeleteKey(const std::string& key) {
  // Removing a key that is not there changes nothing, so OnChanged stays quiet.
  if (values_.erase(key) > 0) OnChanged();
}

}  // namespace engine
