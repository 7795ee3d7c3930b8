/*
 * Sends each log message through one replaceable, process-wide sink. The level helpers all end in
 * Write, which calls whatever sink is current, standard output by default.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {
void WriteToStdout(LogLevel level, const std::string& message) {
  const char* prefix = level == LogLevel::Warning ? "Warning: "
                       : level == LogLevel::Error ? "Error: "
                                                  : "";
  std::printf("%s%s\n", prefix, message.c_str());
  // Flushed per message, so lines already logged survive a crash.
  std::fflush(stdout);
}
Log::Sink& CurrentSink() {
  static Log::Sink sink = WriteToStdout;
  return sink;
}
}  // namespace

void Log::Info(const std::string& message) { Write(LogLevel::Info, message); }
void Log::Warning(const std::string& message) { Write(LogLevel::Warning, message); }
void Log::Error(const std::string& message) { Write(LogLevel::Error, message); }
void Log::Write(LogLevel level, const std::string& message) { CurrentSink()(level, message); }
Log::Sink Log::SetSink(Sink sink) {
  // An empty sink restores the default, so CurrentSink always holds something callable.
  return std::exchange(CurrentSink(), sink ? std::move(sink) : Sink(WriteToStdout));
}

}  // namespace engine
