#pragma once
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One line per message on standard output, in the game's own texts. Tests swap the sink to read
// what was logged.
class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;
  static void Info(const std::string& message);
  static void Warning(const std::string& message);
  static void Error(const std::string& message);
  static void Write(LogLevel level, const std::string& message);
  // Returns the previous sink so a scope can restore it.
  static Sink SetSink(Sink sink);
};

}  // namespace engine
