#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The command line, made of registered options: the engine registers its own (Options), the
// game adds its flags before parsing. One call per option names it, gives its help line and
// says where its value goes; the usage text lists the options in registration order.
class CommandLine {
 public:
  // Takes an option's value; returns the reason when the value is bad.
  using Reader = std::function<std::optional<std::string>(const std::string& value)>;

  // `--name` sets `target`.
  void Flag(const std::string& name, const std::string& help, bool& target);
  // `--name VALUE` hands VALUE to `read`.
  void Value(const std::string& name, const std::string& metavar, const std::string& help,
             Reader read);
  // `--name TEXT` stores TEXT.
  void Text(const std::string& name, const std::string& metavar, const std::string& help,
            std::string& target);
  // `--name PATH` stores PATH, which may not be empty (an empty one would silently mean the
  // default folder or the working directory).
  void Path(const std::string& name, const std::string& metavar, const std::string& help,
            std::string& target);
  // `--name N` stores a whole number above 0.
  void Count(const std::string& name, const std::string& help, int& target);

  // False, with the reason in `error`, on an unknown option, a missing value or a bad one.
  bool Parse(const std::vector<std::string>& args, std::string& error) const;
  std::string Usage(const std::string& program) const;

  // The whole string is a decimal integer.
  static bool ParseInt(const std::string& text, int& out);

 private:
  struct Entry {
    std::string name;
    std::string metavar;  // empty for a flag
    std::string help;
    Reader read;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
