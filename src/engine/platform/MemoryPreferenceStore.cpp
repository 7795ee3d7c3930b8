#include "engine/platform/MemoryPreferenceStore.h"

#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

template <class T>
T WarnOnce(std::set<std::string>& warned, const std::string& key, const char* expected,
           const T& defaultValue) {
  if (warned.insert(key).second)
    Log::Warning("Saved key " + key + " does not hold " + expected +
                 "; the default is used, and the next save replaces it.");
  return defaultValue;
}

}  // namespace

int MemoryPreferenceStore::Mismatch(const std::string& key, const char* expected,
                                    int defaultValue) const {
  return WarnOnce(mismatchedKeys_, key, expected, defaultValue);
}

std::string MemoryPreferenceStore::Mismatch(const std::string& key, const char* expected,
                                            const std::string& defaultValue) const {
  return WarnOnce(mismatchedKeys_, key, expected, defaultValue);
}

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (it->is_number_unsigned()) {
    auto value = it->get<std::uint64_t>();
    return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
               ? static_cast<int>(value)
               : Mismatch(key, "a whole number in range", defaultValue);
  }
  if (it->is_number_integer()) {
    auto value = it->get<std::int64_t>();
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
               ? static_cast<int>(value)
               : Mismatch(key, "a whole number in range", defaultValue);
  }
  return Mismatch(key, "a whole number", defaultValue);
}

std::string MemoryPreferenceStore::GetString(const std::string& key,
                                             const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  return it->is_string() ? it->get<std::string>() : Mismatch(key, "text", defaultValue);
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
  if (values_.erase(key) > 0) OnChanged();
}

}  // namespace engine
