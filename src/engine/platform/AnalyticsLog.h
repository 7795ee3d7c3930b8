#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

// Analytics events, one JSON object per line appended to `<data dir>/analytics.jsonl` as they
// happen. Without a data folder the events are only kept in memory (tests read them there).
class AnalyticsLog {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  void SetDataDir(const std::filesystem::path& dataDir);
  // Adds the device time ("time", Unix seconds) in front of the event's members.
  void Append(const nlohmann::ordered_json& event);
  const std::vector<nlohmann::ordered_json>& events() const { return events_; }

 private:
  std::filesystem::path path_;
  std::vector<nlohmann::ordered_json> events_;
  bool reportedFailure_ = false;
};

}  // namespace engine
