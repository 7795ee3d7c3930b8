#include "engine/app/Options.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

bool ParseInt(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSize(const std::string& text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseInt(text.substr(0, x), w) && ParseInt(text.substr(x + 1), h) && w >= 16 && h >= 16 &&
         w <= 8192 && h <= 8192;
}

// strtof rather than std::from_chars: the browser build's standard library reads no floats there.
bool ParseSeconds(const std::string& text, float& out) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtof(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(out) && out >= 0;
}

bool ValidAdsPolicy(const std::string& policy) {
  if (policy == "ready" || policy == "none" || policy == "fail") return true;
  const std::string prefix = "ready-after:";
  if (policy.rfind(prefix, 0) != 0) return false;
  int seconds = 0;
  return ParseInt(policy.substr(prefix.size()), seconds) && seconds >= 0;
}

}  // namespace

const char* Options::Usage() {
  return "usage: snip_topple [options]\n"
         "  --data-dir DIR          where prefs.json, analytics.jsonl and screenshots live\n"
         "  --headless              no window, no audio device; fixed 1/60 s frames\n"
         "  --draw-every-frame      headless: draw every frame, not only the pictured ones\n"
         "  --frames N              quit after N frames\n"
         "  --screenshot FILE       write a PNG of the last frame before quitting\n"
         "  --size WxH              window or offscreen size (default 540x1080)\n"
         "  --remote-config FILE    JSON object of remote configuration values\n"
         "  --ads POLICY            ready | none | fail | ready-after:SECONDS\n"
         "  --input FILE            scripted swipes and taps\n"
         "  --autoplay N            a bot plays N levels by replaying their solutions\n"
         "  --lang CODE             device language override\n"
         "  --levelcheck            validate and replay every level, then quit\n"
         "  --solve ID              with --levelcheck: search cut plans until one wins level ID\n"
         "  --write                 with --solve: record the plan as the level's solution\n"
         "  --sheet FILE            with --levelcheck: a PNG of every level's first frame\n"
         "  --measure DIR           with --levelcheck: difficulty table and plot into DIR\n"
         "  --level FILE|ID         play that level file (or shipped level) over and over,\n"
         "                          restarting it when the file changes; saves nothing.\n"
         "                          With --levelcheck: check only the level of that name\n"
         "  --picture-at SECONDS    with --levelcheck --screenshot: picture that far into the\n"
         "                          solution instead of halfway through its first swipe\n"
         "  --log-sounds            log one line per sound effect played and haptic pulse\n"
         "  --dev                   developer tools (debug keys) even in a release build\n";
}

std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--draw-every-frame") {
      o.drawEveryFrame = true;
    } else if (a == "--levelcheck") {
      o.levelcheck = true;
      o.headless = true;
    } else if (a == "--sheet") {
      if (!value(o.sheet)) return std::nullopt;
    } else if (a == "--measure") {
      if (!value(o.measure)) return std::nullopt;
    } else if (a == "--write") {
      o.writeSolution = true;
    } else if (a == "--solve") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, o.solve) || o.solve < 1) {
        error = "--solve takes a level id above 0, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--log-sounds") {
      o.logSounds = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--remote-config") {
      if (!value(o.remoteConfig)) return std::nullopt;
    } else if (a == "--input") {
      if (!value(o.inputScript)) return std::nullopt;
    } else if (a == "--level") {
      if (!value(o.checkLevel)) return std::nullopt;
    } else if (a == "--picture-at") {
      if (!value(v)) return std::nullopt;
      if (!ParseSeconds(v, o.pictureAt)) {
        error = "--picture-at takes seconds of 0 or more, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--lang") {
      if (!value(o.lang)) return std::nullopt;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, o.frames) || o.frames < 1) {
        error = "--frames takes a whole number above 0, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--autoplay") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, o.autoplay) || o.autoplay < 1) {
        error = "--autoplay takes a whole number above 0, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      if (!ParseSize(v, o.width, o.height)) {
        error = "--size takes WIDTHxHEIGHT (16 to 8192 each), not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--ads") {
      if (!value(o.ads)) return std::nullopt;
      if (!ValidAdsPolicy(o.ads)) {
        error = "--ads takes ready, none, fail or ready-after:SECONDS, not '" + o.ads + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace engine
