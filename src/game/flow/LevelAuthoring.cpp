/*
 * Keeps one level file pinned in the world's PinnedLevel service and follows its changes. Prepare
 * reads the file, tries to build it and pins it, then adds a hook that runs Poll after each
 * update. Poll compares the file's modification time with the last one seen and calls Reload when
 * they differ. Reload goes through the same read and trial build before it swaps the pinned entry
 * and restarts the level, so a bad edit does not replace a good one.
 */
#include "game/flow/LevelAuthoring.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelController.h"
#include "game/levels/PinnedLevel.h"
#include "game/services/StaticHelper.h"
#include "game/ui/UIDirector.h"

namespace game {
namespace {
// "12" is an id, while "12.json" and "-1" are paths. The empty test is needed because all_of is
// true for an empty text.
bool IsId(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The error_code overload does not throw for a missing file but returns the smallest file time. A
// file that is deleted and then written again therefore counts as changed both times.
std::filesystem::file_time_type ModifiedAt(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::last_write_time(file, ignored);
}
}  // namespace

// file_ is worked out from level_, not from the moved-from parameter. This relies on level_ being
// declared before file_ in the class.
LevelAuthoring::LevelAuthoring(engine::World& world, std::string level)
    : world_(world), level_(std::move(level)), file_(FileFor(level_)) {}

std::filesystem::path LevelAuthoring::FileFor(const std::string& level) {
  // An id only ever names a file of the shipped levels folder.
  return IsId(level) ? engine::Assets::Resolve("levels/" + level + ".json")
                     : std::filesystem::path(level);
}

std::optional<nlohmann::json> LevelAuthoring::Read(std::string& error) const {
  std::ifstream in(file_);
  if (!in) {
    error = file_.string() + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    error = file_.string() + ": not JSON (" + e.what() + ")";
    return std::nullopt;
  }
}

bool LevelAuthoring::Prepare(std::string& error) {
  // Taken before the file is read: if it is saved during the read, the stored time is already old
  // and the next poll loads it again.
  seen_ = ModifiedAt(file_);
  std::optional<nlohmann::json> entry = Read(error);
  if (!entry) return false;
  if (!PinnedLevel::Builds(world_, *entry, file_.string())) {
    error = "--level: " + file_.string() + " does not load (see the log)";
    return false;
  }
  PinnedLevel& pinned = world_.service<PinnedLevel>();
  pinned.name = IsId(level_) ? level_ : file_.stem().string();
  pinned.source = file_.string();
  pinned.entry = std::move(*entry);
  // Added last, so a failed Prepare leaves nothing polling. The hook holds `this`, which must live
  // as long as the world runs frames.
  world_.AddHook(engine::World::Phase::AfterUpdate, 0, [this] { Poll(); });
  return true;
}

void LevelAuthoring::Poll() {
  if (engine::Time::unscaledTime < nextPollAt_) return;
  nextPollAt_ = engine::Time::unscaledTime + POLL_SECONDS;
  const std::filesystem::file_time_type modified = ModifiedAt(file_);
  // Tests for a different time rather than a later one, so putting back an older copy of the file
  // also triggers a reload.
  if (modified == seen_) return;
  // Stored before the reload and whatever its outcome, so a broken file is reported once per save
  // and not at every poll.
  seen_ = modified;
  Reload();
}

void LevelAuthoring::Reload() {
  std::string error;
  std::optional<nlohmann::json> entry = Read(error);
  if (!entry) {
    engine::Log::Error("[Level] " + error + "; the running level stays.");
    return;
  }
  if (!PinnedLevel::Builds(world_, *entry, file_.string())) {
    engine::Log::Error("[Level] " + file_.string() + " does not load; the running level stays.");
    return;
  }
  // Only the entry changes, as the name and source still belong to the same file. It has to be in
  // place before the level is started again below.
  world_.service<PinnedLevel>().entry = std::move(*entry);
  engine::Log::Info("[Level] " + file_.string() + " changed; the level restarts.");
  UIDirector* director = StaticHelper::uiDirector;
  // The flow goes back to the main menu before the level starts. If the controller or the director
  // is absent, this step is skipped and the restart is still tried.
  if (GameController* game = StaticHelper::gameController; game && director)
    director->EnterPanel(game->screens.mainMenu, false);
  if (LevelController* levels = StaticHelper::levelController) levels->StartLevel();
}

}  // namespace game
