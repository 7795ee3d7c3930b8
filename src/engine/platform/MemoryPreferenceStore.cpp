#include "engine/platform/MemoryPreferenceStore.h"

#include <limits>

namespace engine {

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (it->is_number_unsigned()) {
    auto value = it->get<std::uint64_t>();
    return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
               ? static_cast<int>(value)
               : defaultValue;
  }
  if (it->is_number_integer()) {
    auto value = it->get<std::int64_t>();
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
               ? static_cast<int>(value)
               : defaultValue;
  }
  return defaultValue;
}

std::string MemoryPreferenceStore::GetString(const std::string& key,
                                             const std::string& defaultValue) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_string() ? it->get<std::string>() : defaultValue;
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
