/*
 * Spreads numbered jobs over forked copies of the process and collects their texts through one
 * pipe per child. Each child writes framed answers and exits; the parent reads the pipes in turn,
 * sorts the answers into slots by job number, and runs the shares of children that could not be
 * started.
 */
#include "engine/platform/WorkerProcesses.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace engine {
namespace {

bool WriteAll(int fd, const std::string& text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    // write may accept only part of the text, so the loop goes on from where it stopped; a
    // signal's interruption is simply retried.
    const ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

std::string ReadAll(int fd) {
  std::string text;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    // Zero means every write end is closed, that is, the child has finished or died.
    if (got <= 0) return text;
    text.append(chunk, static_cast<size_t>(got));
  }
}

// Answers are "<job> <length>\n<text>", one after another.
void TakeAnswers(const std::string& stream, std::vector<std::optional<std::string>>& out) {
  size_t at = 0;
  while (at < stream.size()) {
    const size_t newline = stream.find('\n', at);
    if (newline == std::string::npos) return;
    unsigned long job = 0, length = 0;
    if (std::sscanf(stream.c_str() + at, "%lu %lu", &job, &length) != 2) return;
    // An answer cut short by a dying child is dropped, leaving its slot empty. The length, not a
    // newline, ends the text, so "3 5\na\nb\nc" gives job 3 the five characters after the header.
    if (job >= out.size() || newline + 1 + length > stream.size()) return;
    out[job] = stream.substr(newline + 1, length);
    at = newline + 1 + length;
  }
}

// The child's side: its share of the jobs, then gone without running the parent's exit code.
[[noreturn]] void Work(int fd, int first, int step, int count,
                       const std::function<std::string(int)>& job) {
  bool ok = true;
  for (int i = first; i < count && ok; i += step) {
    const std::string text = job(i);
    ok = WriteAll(fd, std::to_string(i) + " " + std::to_string(text.size()) + "\n" + text);
  }
  // _exit does not flush stdio, so output printed by the jobs would be lost without this.
  std::fflush(stdout);
  ::close(fd);
  ::_exit(ok ? 0 : 1);
}

}  // namespace

std::vector<std::optional<std::string>> RunInWorkers(int count, int workers,
                                                     const std::function<std::string(int)>& job) {
  std::vector<std::optional<std::string>> out(static_cast<size_t>(std::max(count, 0)));
  // A count of 0 or less also becomes one worker, and the empty result returns below.
  workers = std::clamp(workers, 1, std::max(count, 1));
  if (workers == 1) {
    for (int i = 0; i < count; ++i) out[static_cast<size_t>(i)] = job(i);
    return out;
  }
  // Nothing buffered may be written twice, once by each copy of the process.
  std::fflush(stdout);
  std::fflush(stderr);
  std::vector<std::pair<pid_t, int>> children;
  for (int w = 0; w < workers; ++w) {
    int fds[2];
    if (::pipe(fds) != 0) break;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      // The fork copied the read ends of the earlier children's pipes; this child has no use for
      // them.
      for (const auto& [other, fd] : children) ::close(fd);
      // Jobs are dealt out by stride: with 10 jobs and 3 workers, worker 1 runs 1, 4 and 7.
      Work(fds[1], w, workers, count, job);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      break;
    }
    children.emplace_back(pid, fds[0]);
  }
  for (const auto& [pid, fd] : children) {
    // Read to the end before waiting: a child blocked on a full pipe would never exit.
    TakeAnswers(ReadAll(fd), out);
    ::close(fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  // Jobs no process was started for run here.
  const int started = static_cast<int>(children.size());
  // The stride stays `workers` even if fewer started: with 2 of 4 running, jobs whose remainder is
  // 2 or 3 run here.
  for (int i = 0; i < count; ++i)
    if (i % workers >= started) out[static_cast<size_t>(i)] = job(i);
  return out;
}

}  // namespace engine
