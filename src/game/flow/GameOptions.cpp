/*
 * Binds the game's flags to the members of GameOptions and turns their text into values. Plain
 * flags, counts and paths are handed to the parser with the member to fill, while values with a
 * syntax of their own go through lambdas that return an error text, or nothing when the value is
 * accepted. The parser keeps references to this object, so it must stay in place until the line
 * has been parsed. Flags are checked one at a time here; which of them may be combined is not
 * tested.
 */
#include "game/flow/GameOptions.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/app/CommandLine.h"

namespace game {
namespace {

// strtof rather than std::from_chars: the browser build's standard library reads no floats there.
bool ParseSeconds(const std::string& text, float& out) {
  // Both cases would slip through the checks below: strtof skips leading white space, and for an
  // empty text it stops at once, which is also the end, and returns 0. The cast is needed because
  // isspace is undefined for negative char values.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  char* end = nullptr;
  // strtof sets errno on a range error but does not clear it on success, so an old error would
  // make a good number look bad.
  errno = 0;
  const float seconds = std::strtof(text.c_str(), &end);
  // The end test refuses "1.5s", where strtof stops at the "s". The errno test refuses "1e99",
  // which is too large for a float, and isfinite refuses "inf" and "nan", which strtof accepts as
  // numbers. `out` is written only after all tests pass, so a refused text leaves the caller's
  // value alone.
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(seconds) || seconds < 0)
    return false;
  out = seconds;
  return true;
}

}  // namespace

void GameOptions::Register(engine::CommandLine& commandLine) {
  commandLine.Value("--ads", "POLICY", "ready | none | fail | ready-after:SECONDS",
                    [this](const std::string& v) -> std::optional<std::string> {
                      std::string error;
                      auto policy = engine::AdsPolicy::Parse(v, error);
                      if (!policy) return "--ads: " + error;
                      // Reached only when the policy parsed, so a refused value leaves the earlier
                      // policy in place.
                      ads = *policy;
                      return std::nullopt;
                    });
  commandLine.Path("--record", "FILE",
                   "record every input event and frame of the run into FILE, an --input script "
                   "that replays it exactly",
                   record);
  commandLine.Count("--autoplay", "a bot plays N levels by replaying their solutions", autoplay);
  commandLine.Flag("--levelcheck", "validate and replay every level, then quit", levelcheck);
  commandLine.Value("--solve", "ID", "with --levelcheck: search cut plans until one wins level ID",
                    [this](const std::string& v) -> std::optional<std::string> {
                      // 0 is the member's default and stands for no --solve at all, so it cannot
                      // be accepted as a level id.
                      if (!engine::CommandLine::ParseInt(v, solve) || solve < 1)
                        return "--solve takes a level id above 0, not '" + v + "'";
                      return std::nullopt;
                    });
  commandLine.Flag("--key", "with --solve: the plan must take the level's key too (keySolution)",
                   solveForKey);
  commandLine.Flag("--write", "with --solve: record the plan as the level's solution",
                   writeSolution);
  commandLine.Path("--sheet", "FILE", "with --levelcheck: a PNG of every level's first frame",
                   sheet);
  commandLine.Path("--measure", "DIR", "with --levelcheck: difficulty table and plot into DIR",
                   measure);
  commandLine.Path("--level", "FILE|ID",
                   "play that level file (or shipped level) over and over, restarting it when "
                   "the file changes; saves nothing. With --levelcheck: check only that level",
                   checkLevel);
  commandLine.Value("--picture-at", "SECONDS",
                    "with --levelcheck --screenshot: picture that far into the solution instead "
                    "of halfway through its first swipe",
                    [this](const std::string& v) -> std::optional<std::string> {
                      // The member starts at -1 for "not given". Since negative input is refused,
                      // 0 stays a real time of its own.
                      if (!ParseSeconds(v, pictureAt))
                        return "--picture-at takes seconds of 0 or more, not '" + v + "'";
                      return std::nullopt;
                    });
  commandLine.Value("--consent", "ANSWER",
                    "applies | not-applicable: whether privacy consent applies (default "
                    "not-applicable)",
                    [this](const std::string& v) -> std::optional<std::string> {
                      if (v != "applies" && v != "not-applicable")
                        return "--consent takes applies or not-applicable, not '" + v + "'";
                      // Either answer sets the optional. An explicit not-applicable therefore
                      // still reaches the SDK in GameLaunch::Prepare, while a missing flag skips
                      // that call.
                      consentApplies = v == "applies";
                      return std::nullopt;
                    });
  commandLine.Flag("--log-sounds", "log one line per sound effect played and haptic pulse",
                   logSounds);
  // GameLaunch::Prepare uses this only to switch the tools on; leaving the flag out does not
  // switch them off in a build that has them.
  commandLine.Flag("--dev", "developer tools (debug keys) even in a release build", dev);
}

}  // namespace game
