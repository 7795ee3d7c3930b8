/*
 * Keeps a list of options, each with a reader callback, and matches arguments against it. The
 * typed registration methods wrap a target variable in a reader, and Parse runs the readers in
 * argument order. Targets are held by reference, so they must outlive the last Parse.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace engine {

// "12" passes; "12px" fails because parsing stops early, yet `out` already holds 12 by then. Empty
// text, a leading space and a plus sign fail too.
bool CommandLine::ParseInt(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

void CommandLine::Flag(const std::string& name, const std::string& help, bool& target) {
  entries_.push_back({name, "", help, [&target](const std::string&) -> std::optional<std::string> {
                        target = true;
                        return std::nullopt;
                      }});
}

void CommandLine::Value(const std::string& name, const std::string& metavar,
                        const std::string& help, Reader read) {
  entries_.push_back({name, metavar, help, std::move(read)});
}

void CommandLine::Text(const std::string& name, const std::string& metavar, const std::string& help,
                       std::string& target) {
  Value(name, metavar, help, [&target](const std::string& value) -> std::optional<std::string> {
    target = value;
    return std::nullopt;
  });
}

void CommandLine::Path(const std::string& name, const std::string& metavar, const std::string& help,
                       std::string& target) {
  Value(name, metavar, help,
        [name, &target](const std::string& value) -> std::optional<std::string> {
          if (value.empty()) return name + " needs a path, not an empty one";
          target = value;
          return std::nullopt;
        });
}

void CommandLine::Count(const std::string& name, const std::string& help, int& target) {
  Value(name, "N", help, [name, &target](const std::string& value) -> std::optional<std::string> {
    // Parsed into a local so that a rejected value leaves the target as it was.
    int n = 0;
    if (!ParseInt(value, n) || n < 1)
      return name + " takes a whole number above 0, not '" + value + "'";
    target = n;
    return std::nullopt;
  });
}

bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) const {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto entry = std::find_if(entries_.begin(), entries_.end(),
                              [&a](const Entry& e) { return e.name == a; });
    if (entry == entries_.end()) {
      error = "unknown option '" + a + "'";
      return false;
    }
    std::string value;
    if (!entry->metavar.empty()) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      // The next argument is taken whatever it looks like: `--lang --headless` stores "--headless"
      // as the language.
      value = args[++i];
    }
    // Options read before a bad one have already changed their targets.
    if (auto reason = entry->read(value)) {
      error = *reason;
      return false;
    }
  }
  return true;
}

std::string CommandLine::Usage(const std::string& program) const {
  std::string text = "usage: " + program + " [options]\n";
  for (const Entry& e : entries_) {
    std::string left = "  " + e.name + (e.metavar.empty() ? "" : " " + e.metavar);
    // Help starts at column 26: "  --frames N" is 12 characters and gets 14 spaces. A longer left
    // side still gets one.
    left.resize(std::max<size_t>(left.size() + 1, 26), ' ');
    text += left + e.help + "\n";
  }
  return text;
}

}  // namespace engine
