/*
 * Converts the ads policy between its text form and a kind with a delay, each direction mirroring
 * the other's spelling.
 */
#include "engine/platform/AdsPolicy.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

std::optional<AdsPolicy> AdsPolicy::Parse(const std::string& text, std::string& error) {
  if (text == "ready") return AdsPolicy{Kind::Ready, 0};
  if (text == "none") return AdsPolicy{Kind::None, 0};
  if (text == "fail") return AdsPolicy{Kind::Fail, 0};
  const std::string prefix = "ready-after:";
  if (text.rfind(prefix, 0) == 0) {
    const std::string number = text.substr(prefix.size());
    char* end = nullptr;
    // An empty number leaves end null, so the check below rejects it.
    float seconds = number.empty() ? -1 : std::strtof(number.c_str(), &end);
    // The whole rest must be one number: "2.5" passes, "2.5s" stops at the s, and "inf" parses but
    // is not finite.
    if (end && *end == '\0' && std::isfinite(seconds) && seconds >= 0)
      return AdsPolicy{Kind::ReadyAfter, seconds};
  }
  error = "unknown ads policy '" + text +
          "' (expected ready, none, fail or ready-after:SECONDS with SECONDS >= 0)";
  return std::nullopt;
}

std::string AdsPolicy::ToString() const {
  switch (kind) {
    case Kind::Ready:
      return "ready";
    case Kind::None:
      return "none";
    case Kind::Fail:
      return "fail";
    case Kind::ReadyAfter:
      break;
  }
  std::ostringstream out;
  out << "ready-after:" << fillSeconds;
  return out.str();
}

}  // namespace engine
