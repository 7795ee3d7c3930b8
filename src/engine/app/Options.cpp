/*
 * Ties command line options to the fields of Options, so that parsing the command line fills the
 * struct in directly. The readers keep references to this object, which must therefore stay in
 * place until parsing is done.
 */
#include "engine/app/Options.h"

#include "engine/app/CommandLine.h"

namespace engine {
namespace {

bool ParseSize(const std::string& text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  // Splits at the first 'x', so "540x1080" gives 540 and 1080, while "540x1080x2" fails because
  // "1080x2" is not a whole number. Both limits are inclusive.
  return CommandLine::ParseInt(text.substr(0, x), w) &&
         CommandLine::ParseInt(text.substr(x + 1), h) && w >= 16 && h >= 16 && w <= 8192 &&
         h <= 8192;
}

}  // namespace

void Options::Register(CommandLine& commandLine) {
  // Both spellings set the same field.
  commandLine.Flag("--help", "this text", help);
  commandLine.Flag("-h", "the same", help);
  commandLine.Path("--data-dir", "DIR", "where prefs.json, analytics.jsonl and screenshots live",
                   dataDir);
  commandLine.Flag("--headless", "no window, no audio device; fixed 1/60 s frames", headless);
  commandLine.Flag("--draw-every-frame", "headless: draw every frame, not only the pictured ones",
                   drawEveryFrame);
  commandLine.Count("--frames", "quit after N frames", frames);
  commandLine.Path("--screenshot", "FILE", "write a PNG of the last frame before quitting",
                   screenshot);
  commandLine.Value("--size", "WxH", "window or offscreen size (default 540x1080)",
                    [this](const std::string& v) -> std::optional<std::string> {
                      if (!ParseSize(v, width, height))
                        return "--size takes WIDTHxHEIGHT (16 to 8192 each), not '" + v + "'";
                      return std::nullopt;
                    });
  commandLine.Path("--remote-config", "FILE", "JSON object of remote configuration values",
                   remoteConfig);
  commandLine.Path("--input", "FILE", "scripted swipes and taps", inputScript);
  // Registered with Text, not Path, so an empty value is accepted here.
  commandLine.Text("--lang", "CODE", "device language override", lang);
}

}  // namespace engine
