/*
 * Writes a file by way of a temporary one in the same folder. The order carries the guarantee:
 * write, fsync, close, rename, then fsync of the folder. If a step between creation and rename
 * fails, the first error is kept and the temporary file is removed.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/Browser.h"

namespace engine {
namespace {

// Reads errno, so it must run before another system call can overwrite it.
std::string Reason(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // One write may take only part of the text: if 4 of 10 bytes go out, the next round sends the
    // other 6.
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// Makes the rename itself durable; a failure here does not undo the write, so it is not an error.
void SyncDirectory(const std::filesystem::path& directory) {
  int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::filesystem::path TemporaryPathOf(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text,
                         std::string& error) {
  std::filesystem::path temporary = TemporaryPathOf(path);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Reason("cannot create", temporary);
    return false;
  }
  bool ok = WriteAll(fd, text);
  if (!ok) error = Reason("cannot write", temporary);
  // Without this flush the rename could reach the disk before the data, and a crash could leave a
  // cut-off file.
  if (ok && ::fsync(fd) != 0) {
    error = Reason("cannot flush", temporary);
    ok = false;
  }
  // Closes even after a failure, but keeps the earlier error.
  if (::close(fd) != 0 && ok) {
    error = Reason("cannot close", temporary);
    ok = false;
  }
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Reason("cannot rename", temporary);
    ok = false;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncDirectory(path.parent_path());
  KeepInBrowserStorage(path, text);
  return true;
}

}  // namespace engine
