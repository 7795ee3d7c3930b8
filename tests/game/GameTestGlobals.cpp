/*
 * Swaps the process-wide state that game code reaches through statics for a test's own, and later
 * puts it back. Set installs the store, log sink and optionally the SDK; WriteLevels can then
 * point asset loading at generated level files; Reset undoes all of it. The store, SDK and log
 * vector are held by pointer, so they must live until Reset.
 */
#include "game/GameTestGlobals.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "game/services/OrlecConfigAccess.h"
#include "game/services/OrlecSdk.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "support/ScratchFolder.h"

namespace game::testing {

namespace fs = std::filesystem;

void GameTestGlobals::Set(engine::PreferenceStore& store, std::vector<std::string>* logged) {
  set_ = true;
  PersistentData::SetStore(&store);
  OrlecConfigAccess::ResetFirstKeyLevels();
  engine::Time::Reset();
  engine::tween::Reset();
  // The replaced sink is kept for Reset. A second Set without a Reset between would save the
  // test's own sink here instead.
  previousSink_ = engine::Log::SetSink([logged](engine::LogLevel, const std::string& message) {
    if (logged) logged->push_back(message);
  });
}

void GameTestGlobals::Set(engine::PreferenceStore& store, engine::PublisherSdk& sdk,
                          std::vector<std::string>* logged, const std::string& folderPrefix) {
  folder_ = testing_support::ScratchFolder(folderPrefix);
  OrlecSdk::SetSdk(&sdk);
  Set(store, logged);
}

void GameTestGlobals::Reset() {
  // Makes the destructor's call harmless after an explicit Reset, or when Set never ran.
  if (!set_) return;
  set_ = false;
  StaticHelper::cameraController.reset();
  StaticHelper::gameController.reset();
  StaticHelper::energyController.reset();
  StaticHelper::levelController.reset();
  StaticHelper::visualController.reset();
  StaticHelper::uiDirector.reset();
  StaticHelper::audio.reset();
  StaticHelper::debugUI.reset();
  StaticHelper::levelTransition.reset();
  StaticHelper::tutorialController.reset();
  StaticHelper::gameInput.reset();
  StaticHelper::unlockController.reset();
  engine::tween::Reset();
  engine::Log::SetSink(previousSink_);
  PersistentData::SetStore(nullptr);
  OrlecSdk::SetSdk(nullptr);
  engine::Assets::SetDataRoot(fs::path(SNIP_SOURCE_DIR) / "data");
  engine::Prefabs::ClearCache();
  // Empty when the overload without an SDK was used, as that one makes no folder.
  if (!folder_.empty()) fs::remove_all(folder_);
  folder_.clear();
}

// Needs the Set overload that takes an SDK, since only that fills folder_. For ids {3, 0, 5} the
// index lists levels/3.json, null and levels/5.json.
void GameTestGlobals::WriteLevels(const std::vector<int>& ids,
                                  const std::string& levelComponent) const {
  const fs::path levels = folder_ / "levels";
  // Removes levels from an earlier call, so only the listed ids exist.
  fs::remove_all(levels);
  fs::create_directories(levels);
  nlohmann::json index = {{"levels", nlohmann::json::array()}};
  for (int id : ids) {
    if (id == 0) {
      index["levels"].push_back(nullptr);
      continue;
    }
    const std::string name = std::to_string(id);
    index["levels"].push_back("levels/" + name + ".json");
    const nlohmann::json level = {{"name", name}, {"components", {{{"type", levelComponent}}}}};
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it.
    std::ofstream(levels / (name + ".json")) << level.dump();
  }
  std::ofstream(levels / "index.json") << index.dump();
  engine::Assets::SetDataRoot(folder_);
  // Prefabs cached from the previous data root could otherwise be served under the same paths.
  engine::Prefabs::ClearCache();
}

}  // namespace game::testing
