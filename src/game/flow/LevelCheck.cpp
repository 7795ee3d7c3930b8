/*
 * Checks levels by playing their recorded solutions and turns the outcome into log lines and an
 * exit code. Run picks the levels and hands each to a worker process, where CheckInWorker calls
 * CheckLevel and, for a level that passes, tries whether a simple swipe also wins it. The answer
 * travels back as JSON text, along with the lines logged on the way. Run then reads the answers in
 * list order, so the report does not depend on which worker finished first.
 */
#include "game/flow/LevelCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/app/OffscreenDisplay.h"
#include "engine/core/Log.h"
#include "engine/core/SimulationPace.h"
#include "engine/input/Input.h"
#include "engine/platform/UsableCpus.h"
#include "engine/platform/WorkerProcesses.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/flow/LevelRun.h"
#include "game/flow/SwipeBattery.h"
#include "game/levels/Level.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelsData.h"
#include "game/play/Ball.h"
#include "game/services/DataUtils.h"
#include "game/services/OrlecGameConfig.h"

namespace game {
namespace {
// Halfway through the first swipe: the level as laid out, with the cutting line and the
// scissors over it.
float PictureTime(const Level& level) {
  // The time counts from the start of the solution. A first swipe at 1.0 s lasting 0.4 s gives 1.2
  // s; a solution without a swipe gives the fixed still-picture time.
  for (const engine::InputAction& action : level.solution)
    if (action.kind == engine::InputAction::Kind::Swipe) return action.at + action.duration / 2;
  return LevelCheck::STILL_PICTURE_SECONDS;
}

// Lets the level settle, starts its solution and runs frames until the level finishes or the time
// allowed after the script is used up, then fills `result`. The key is not judged here beyond
// noting whether it was taken by the finish.
void Play(LevelRun& run, LevelCheck::Result& result, const LevelPicture& picture) {
  Level& level = run.level();
  result.info = level.GetLevelInfo();
  result.valid = level.IsValid();
  // Looked up before any frame of this check runs, so it tells whether the level was laid out with
  // a ball, not whether one is left at the end.
  const bool hasBall = !level.gameObject()->GetComponentsInChildren<Ball>(true).empty();
  run.Settle();
  run.Play(level.solution);
  // Drawing costs time, so only the kept frame is drawn.
  std::optional<float> pictureAt;
  if (!picture.path.empty())
    pictureAt = engine::Time::unscaledTime + (picture.at >= 0 ? picture.at : PictureTime(level));
  engine::Input& input = run.world().service<engine::Input>();
  float settled = 0;
  std::optional<float> finishedAt;
  // A picture asked for after the finish is still taken.
  while ((!level.IsFinished() || pictureAt) && settled < LevelCheck::SETTLE_SECONDS) {
    // Picks the frame that will reach the wanted time. With frames of 0.02 s and a target of 1.21
    // s, the frame starting at 1.20 is drawn, because 1.20 + 0.02 passes the target while 1.18 +
    // 0.02 does not.
    if (pictureAt && engine::Time::unscaledTime + LevelRun::FRAME_SECONDS >= *pictureAt) {
      engine::OffscreenDisplay frame(run.world(), picture.width, picture.height);
      frame.Clear(0, 0, 0);
      run.Frame();
      frame.SavePng(picture.path);
      pictureAt.reset();
    } else {
      run.Frame();
    }
    // Time counts toward the limit only once the scripted input is over, so a long solution is not
    // cut short. A picture time that lies beyond the limit yields no picture.
    if (input.scriptFinished()) settled += engine::Time::deltaTime;
    if (level.IsFinished() && !finishedAt) {
      finishedAt = run.seconds();
      // A key the ball only meets on its way down after the win was never part of the play.
      result.keyTaken = run.KeyTaken();
    }
  }
  // For a level that never finished, this is the length of the whole run.
  result.seconds = finishedAt.value_or(run.seconds());
  result.simulated = engine::Time::unscaledTime;
  result.won = run.Won();
  // Only the first matching cause is reported: a level with neither ball nor solution says "no
  // ball". Validity is kept apart in result.valid.
  if (!hasBall)
    result.problem = "no ball";
  else if (level.solution.empty())
    result.problem = "no recorded solution";
  else if (!result.won)
    result.problem =
        level.IsFinished() ? "failed: every ball was lost" : "not won: a can is still standing";
}

// Empty when a recorded plan takes the key (a valid level has one), and `result.key` says which;
// else why not.
std::string KeyProblem(const LevelTemplate& level, LevelRun& run, LevelCheck::Result& result) {
  if (result.keyTaken) {
    result.key = "key taken";
    return "";
  }
  const Level& played = run.level();
  if (played.keySolution.empty())
    return "the solution leaves the key, and no keySolution takes it (--solve ID --key --write "
           "records one)";
  // The first run has already been played, so the second plan gets a freshly built level. `played`
  // still refers to the level of the first run, which the caller keeps alive.
  LevelRun second(level);
  second.Settle();
  second.Play(played.keySolution);
  second.RunOut(LevelCheck::SETTLE_SECONDS, false);
  if (!second.Won()) return "the keySolution does not win";
  if (!second.KeyTaken()) return "the keySolution does not take the key";
  result.key = "key taken by the keySolution";
  return "";
}

// The tutorial shows the swipe itself, so its levels may be won by one.
bool IsTutorial(const LevelTemplate& level) {
  static const std::vector<int> tutorial =
      DataUtils::JsonWrap<int>::FromJson(OrlecGameConfig().tutorial_levels);
  const int id = LevelController::GetLevelId(&level);
  return std::find(tutorial.begin(), tutorial.end(), id) != tutorial.end();
}

// One level's check as a worker does it and sends it back: the result, the straight swipe that
// wins it too easily (if any), and every line logged meanwhile.
std::string CheckInWorker(const LevelTemplate& level, const LevelPicture& picture) {
  nlohmann::json logged = nlohmann::json::array();
  // Lines are collected instead of printed, so that output from parallel workers does not mix. The
  // sink refers to the local `logged` and so must be taken out again before this function returns.
  engine::Log::Sink previous =
      engine::Log::SetSink([&logged](engine::LogLevel kind, const std::string& line) {
        logged.push_back({static_cast<int>(kind), line});
      });
  const LevelCheck::Result r = LevelCheck::CheckLevel(level, picture);
  std::optional<std::string> trivialWin;
  // The swipe search runs only for a level that passed everything else, since a failing one
  // already has its reason.
  if (r.valid && r.problem.empty() && !IsTutorial(level)) trivialWin = SwipeBattery::FindWin(level);
  engine::Log::SetSink(previous);
  return nlohmann::json{{"info", r.info},
                        {"valid", r.valid},
                        {"won", r.won},
                        {"seconds", r.seconds},
                        {"simulated", r.simulated},
                        {"problem", r.problem},
                        {"key", r.key},
                        {"trivialWin", trivialWin ? *trivialWin : ""},
                        {"log", logged}}
      .dump();
}

// Logs what the worker logged and reads its answer; false when it sent none.
bool ReadAnswer(const std::optional<std::string>& answer, LevelCheck::Result& r,
                std::optional<std::string>& trivialWin) {
  if (!answer) return false;
  // With exceptions turned off, text that is not JSON gives a discarded value, which is not an
  // object and so fails the next test.
  const nlohmann::json j = nlohmann::json::parse(*answer, nullptr, false);
  if (!j.is_object()) return false;
  for (const auto& line : j.value("log", nlohmann::json::array()))
    engine::Log::Write(static_cast<engine::LogLevel>(line[0].get<int>()),
                       line[1].get<std::string>());
  r.info = j.value("info", "");
  r.valid = j.value("valid", false);
  r.won = j.value("won", false);
  r.seconds = j.value("seconds", 0.f);
  r.simulated = j.value("simulated", 0.f);
  r.problem = j.value("problem", "");
  r.key = j.value("key", "");
  // CheckInWorker sends an empty text for "no easy win", so that case leaves the optional unset.
  if (std::string win = j.value("trivialWin", ""); !win.empty()) trivialWin = win;
  return true;
}
}  // namespace

// Gives each level a file of its own: "out/shot.png" with level "A7" becomes "out/shot-A7.png".
// The extension is added with += because the / operator would make it a new path component.
std::string LevelCheck::PicturePath(const std::string& picture, const std::string& levelName) {
  std::filesystem::path path(picture);
  std::filesystem::path named = path.parent_path() / (path.stem().string() + "-" + levelName);
  named += path.extension();
  return named.string();
}

LevelCheck::Result LevelCheck::CheckLevel(const LevelTemplate& level, const LevelPicture& picture) {
  Result result;
  LevelRun run(level);
  if (!run.built()) {
    result.problem = run.problem();
    return result;
  }
  Play(run, result, picture);
  // The key is examined only after a valid level was won, so an earlier problem is not
  // overwritten.
  if (result.valid && result.problem.empty()) result.problem = KeyProblem(level, run, result);
  return result;
}

// Returns 0 when no chosen level failed and 1 otherwise, also when the list cannot be read or
// `only` matches nothing.
int LevelCheck::Run(const std::string& listAsset, const LevelPicture& picture,
                    const std::string& only) {
  LevelsData list;
  std::string error;
  if (!LevelsData::Load(listAsset, list, error)) {
    engine::Log::Error("[LevelCheck] Cannot read the level list " + listAsset + ": " + error);
    return 1;
  }
  std::vector<size_t> chosen;
  // Holds positions in the list, not levels. If `only` matches the entry at index 7, `chosen` is
  // {7} and job 0 checks index 7. Entries without a level are chosen only when no name was given.
  for (size_t i = 0; i < list.levels.size(); ++i)
    if (only.empty() || (list.levels[i] && list.levels[i]->name == only)) chosen.push_back(i);
  const engine::SimulationPace pace;
  // Levels are independent: each is checked in a worker process of its own CPU.
  const std::vector<std::optional<std::string>> answers =
      engine::RunInWorkers(static_cast<int>(chosen.size()), engine::UsableCpuCount(), [&](int job) {
        const std::optional<LevelTemplate>& level = list.levels[chosen[static_cast<size_t>(job)]];
        // The empty answer is just a placeholder; the loop below looks at the list itself and
        // reports the entry before reading any answer.
        if (!level) return std::string();
        LevelPicture shot = picture;
        if (!shot.path.empty()) shot.path = PicturePath(picture.path, level->name);
        return CheckInWorker(*level, shot);
      });
  double simulated = 0;
  int failures = 0;
  const int total = static_cast<int>(chosen.size());
  for (size_t job = 0; job < chosen.size(); ++job) {
    const size_t i = chosen[job];
    if (!list.levels[i]) {
      engine::Log::Error("[LevelCheck] " + list.name + " index " + std::to_string(i) +
                         " names no level.");
      ++failures;
      continue;
    }
    const LevelTemplate& level = *list.levels[i];
    Result r;
    std::optional<std::string> trivialWin;
    // A worker that sent nothing usable becomes a failure of its own level, and the remaining
    // levels are still reported.
    if (!ReadAnswer(answers[job], r, trivialWin)) r.problem = "the check stopped";
    simulated += r.simulated;
    if (!r.info.empty()) engine::Log::Info(r.info);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", r.seconds);
    // Tested first, because a level with an easy win is otherwise valid and without a problem and
    // would be counted as passing.
    if (trivialWin) {
      ++failures;
      engine::Log::Error("[LevelCheck] " + level.name + ": won by " + *trivialWin +
                         "; a puzzle must ask for more");
    } else if (r.valid && r.problem.empty()) {
      engine::Log::Info("[LevelCheck] " + level.name + ": won in " + seconds + " s, " + r.key);
    } else {
      ++failures;
      // A level can be won and still be invalid. With an empty problem it reads "invalid (the
      // level is not valid)"; with one, the reason comes first.
      engine::Log::Error("[LevelCheck] " + level.name + ": " +
                         (r.problem.empty() ? std::string("invalid") : r.problem) +
                         (r.valid ? "" : " (the level is not valid)"));
    }
  }
  engine::Log::Info("[LevelCheck] " + std::to_string(total - failures) + " of " +
                    std::to_string(total) + " levels pass.");
  engine::Log::Info("[LevelCheck] " + pace.Summary(simulated));
  // Without this test a mistyped name would check no levels, count no failures and return 0.
  if (total == 0 && !only.empty()) {
    engine::Log::Error("[LevelCheck] No level named " + only + " in " + list.name + ".");
    return 1;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace game
