#pragma once
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// Writes one file atomically (see WriteFileAtomically) on a thread of its own, so the caller
// never waits for the disk. Only the newest text matters: texts handed over while a write is
// under way are merged into one next write. Flush (and destruction) waits until the newest text
// is on disk. Where no thread can be started, each text is written as it is handed over.
class BackgroundFileWriter {
 public:
  explicit BackgroundFileWriter(std::filesystem::path path);
  ~BackgroundFileWriter();
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  void Write(std::string text);
  void Flush();
  // Why the last write since the previous call failed, if one did; read on the caller's thread,
  // so the reason can be logged there.
  std::optional<std::string> TakeError();

 private:
  void Loop();

  std::filesystem::path path_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::string> pending_;
  bool writing_ = false;
  bool stopping_ = false;
  std::optional<std::string> error_;
  std::thread thread_;
};

}  // namespace engine
