#pragma once
#include <optional>
#include <string>

namespace engine {

// How the local SDK simulates video ads: `ready` (always there, always completes), `none`
// (never there), `fail` (there, but never completes), `ready-after:SECONDS` (there SECONDS after
// start-up and again SECONDS after each shown video, then completes).
struct AdsPolicy {
  enum class Kind { Ready, None, Fail, ReadyAfter };
  Kind kind = Kind::Ready;
  float fillSeconds = 0;

  // Nothing (and the reason in `error`) for text that names no policy.
  static std::optional<AdsPolicy> Parse(const std::string& text, std::string& error);
  std::string ToString() const;
};

}  // namespace engine
