#pragma once
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/platform/PreferenceStore.h"

namespace engine {

// Preferences held in one JSON object (integers as numbers, strings as strings). On its own it
// is the store of tests; the file store keeps the same object on disk.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  int GetInt(const std::string& key, int defaultValue) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;
  void SetInt(const std::string& key, int value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;

  const nlohmann::ordered_json& values() const { return values_; }

 protected:
  // Called after every change.
  virtual void OnChanged() {}
  nlohmann::ordered_json values_ = nlohmann::ordered_json::object();

 private:
  // A saved value of the wrong kind is read as the default; says so once per key.
  void WarnMismatch(const std::string& key, const char* expected) const;
  mutable std::set<std::string> mismatchedKeys_;
};

}  // namespace engine
