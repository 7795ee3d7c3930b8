/*
 * Stamps each event with the device time, keeps it in memory and, once a data folder is set,
 * appends it to the log file as one line of JSON.
 */
#include "engine/platform/AnalyticsLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"

namespace engine {

void AnalyticsLog::SetDataDir(const std::filesystem::path& dataDir) {
  path_ = dataDir.empty() ? std::filesystem::path() : dataDir / kFileName;
  reportedFailure_ = false;
}

void AnalyticsLog::Append(const nlohmann::ordered_json& event) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["time"] =
      std::chrono::duration_cast<std::chrono::seconds>(DeviceClock::Now().time_since_epoch())
          .count();
  // An event with its own "time" member replaces the stamp's value, but the key stays first.
  for (const auto& [key, value] : event.items()) line[key] = value;
  events_.push_back(line);
  if (path_.empty()) return;

  // One write per line in append mode: lines of a crashed run stay whole up to the last one.
  const std::string text = line.dump() + "\n";
  int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  int failure = fd < 0 ? errno : 0;
  if (fd >= 0) {
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
      failure = errno != 0 ? errno : EIO;
    ::close(fd);
  }
  // One report per data folder: a full disk would otherwise log an error for every event.
  if (failure != 0 && !reportedFailure_) {
    reportedFailure_ = true;
    Log::Error("Cannot write analytics to " + path_.string() + ": " + std::strerror(failure));
  }
}

}  // namespace engine
