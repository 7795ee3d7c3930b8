/*
 * Hands texts to a writer thread through a single pending slot guarded by mutex_. Write fills the
 * slot, Loop empties it and writes with the lock released, and changed_ signals in both
 * directions. If text B and then C arrive while A is being written, C replaces B and the file gets
 * A, then C.
 */
#include "engine/platform/BackgroundFileWriter.h"

#include <system_error>
#include <utility>

#include "engine/platform/AtomicFile.h"

namespace engine {

BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path path) : path_(std::move(path)) {
  try {
    // thread_ is declared last, so the members Loop uses are constructed before it starts.
    thread_ = std::thread([this] { Loop(); });
  } catch (const std::system_error&) {
    // A platform without threads (the browser build): every text is written as it comes.
  }
}

BackgroundFileWriter::~BackgroundFileWriter() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundFileWriter::Write(std::string text) {
  if (!thread_.joinable()) {
    std::string error;
    if (!WriteFileAtomically(path_, text, error)) {
      std::lock_guard lock(mutex_);
      error_ = std::move(error);
    }
    return;
  }
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(text);
  }
  changed_.notify_all();
}

void BackgroundFileWriter::Flush() {
  std::unique_lock lock(mutex_);
  // Both tests are needed: the slot is already empty while its text is still being written.
  changed_.wait(lock, [this] { return !pending_ && !writing_; });
}

std::optional<std::string> BackgroundFileWriter::TakeError() {
  std::lock_guard lock(mutex_);
  return std::exchange(error_, std::nullopt);
}

void BackgroundFileWriter::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || stopping_; });
    // What is still pending is written before the thread stops.
    if (!pending_) return;
    std::string text = std::move(*pending_);
    pending_.reset();
    writing_ = true;
    lock.unlock();
    std::string error;
    const bool written = WriteFileAtomically(path_, text, error);
    lock.lock();
    writing_ = false;
    // A later success leaves an earlier error in place until TakeError collects it.
    if (!written) error_ = std::move(error);
    changed_.notify_all();
  }
}

}  // namespace engine
