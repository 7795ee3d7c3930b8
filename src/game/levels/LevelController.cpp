/*
 * Picks the level to play, builds it and keeps the player's saved progress. Awake loads the save,
 * the remote id lists and the level list, so it has to run before StartLevel, which uses all
 * three. StartLevel writes the chosen id into data.currentLevelId, and as long as that id stays
 * there, later starts rebuild the same level. LevelCompleted zeroes it and raises data.levelIndex,
 * which makes the next StartLevel ask GetNormalLevel for a new choice. When a choice or a build
 * fails, control falls through ever looser fallbacks until some level of the list can be played or
 * none is left.
 */
#include "game/levels/LevelController.h"

#include <algorithm>
#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "engine/math/GameRandom.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelCreatedListener.h"
#include "game/levels/LevelRoot.h"
#include "game/levels/PinnedLevel.h"
#include "game/services/DataUtils.h"
#include "game/services/DebugValues.h"
#include "game/services/OrlecSdk.h"
#include "game/services/PersistentData.h"
#include "game/services/SavedRange.h"
#include "game/services/StaticHelper.h"
#include "game/ui/UIDirector.h"

namespace game {
namespace {

bool Contains(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// LevelRoot is not itself a component, so it is found by a cross-cast from each component. One
// that is being destroyed is passed over; the result is null for a null object or one without a
// root.
LevelRoot* RootOf(engine::GameObject* level) {
  if (!level) return nullptr;
  for (const auto& component : level->components())
    if (auto* root = dynamic_cast<LevelRoot*>(component.get()); root && !component->isDestroying())
      return root;
  return nullptr;
}

}  // namespace

SNIP_REGISTER_COMPONENT(LevelController);

void LevelController::Data::describe(engine::FieldVisitor& v) {
  v.field("levelIndex", levelIndex);
  v.field("currentLevelId", currentLevelId);
  v.field("disabledLevelSkipIndex", disabledLevelSkipIndex);
  v.field("numLevelsAfterChest", numLevelsAfterChest);
  v.field("nextChestAfterLevels", nextChestAfterLevels);
  v.field("playedLevels", playedLevels);
  v.field("recentLevels", recentLevels);
  v.field("numPickedUpKeys", numPickedUpKeys);
  v.field("keyDataGenerated", keyDataGenerated);
  v.field("numKeysInLevel", numKeysInLevel);
  v.field("numLevelsWithoutKeys", numLevelsWithoutKeys);
  v.field("nextKeyAfterLevels", nextKeyAfterLevels);
  v.field("nextKeyAfterLevelsIndex", nextKeyAfterLevelsIndex);
}

void LevelController::Data::KeepInRange() {
  const int most = SavedRange::kMaxCount;
  // -1 is kept: it means no level is started.
  if (levelIndex != -1) SavedRange::Clamp(DATA_KEY, "levelIndex", levelIndex, 0, most);
  SavedRange::Clamp(DATA_KEY, "currentLevelId", currentLevelId, 0, std::numeric_limits<int>::max());
  SavedRange::Clamp(DATA_KEY, "disabledLevelSkipIndex", disabledLevelSkipIndex, 0, most);
  SavedRange::Clamp(DATA_KEY, "numLevelsAfterChest", numLevelsAfterChest, 0, most);
  SavedRange::Clamp(DATA_KEY, "nextChestAfterLevels", nextChestAfterLevels, 0, most);
  SavedRange::Clamp(DATA_KEY, "numPickedUpKeys", numPickedUpKeys, 0, most);
  SavedRange::Clamp(DATA_KEY, "numKeysInLevel", numKeysInLevel, 0, most);
  SavedRange::Clamp(DATA_KEY, "numLevelsWithoutKeys", numLevelsWithoutKeys, 0, most);
  SavedRange::Clamp(DATA_KEY, "nextKeyAfterLevels", nextKeyAfterLevels, 0, most);
  SavedRange::Clamp(DATA_KEY, "nextKeyAfterLevelsIndex", nextKeyAfterLevelsIndex, 0, most);
}

void LevelController::describe(engine::FieldVisitor& v) { v.field("levelsData", levelsData); }

// The order matters: the data is clamped before GenerateKeyLevelAfterLevels reads levelIndex and
// nextKeyAfterLevelsIndex from it. A schedule value of 0 means nothing has been set yet, so a
// saved schedule survives a relaunch.
void LevelController::Awake() {
  data = PersistentData::LoadJsonData<Data>(DATA_KEY);
  data.KeepInRange();
  const OrlecGameConfig& config = OrlecSdk::GameConfig();
  if (data.nextChestAfterLevels == 0) data.nextChestAfterLevels = config.chest_first_after_level;
  if (data.nextKeyAfterLevels == 0) GenerateKeyLevelAfterLevels();
  tutorialLevelIds = DataUtils::JsonWrap<int>::FromJson(config.tutorial_levels);
  startingLevelIds = DataUtils::JsonWrap<int>::FromJson(config.starting_levels);
  disabledLevelIds = DataUtils::JsonWrap<int>::FromJson(config.disabled_levels);
  LoadLevelList();
}

// A null entry is logged but stays in the list, so that the positions of the others do not shift.
// Code that walks list_ therefore has to test each entry before using it.
void LevelController::LoadLevelList() {
  std::string error;
  if (!LevelsData::Load(levelsData, list_, error)) {
    engine::Log::Error("Cannot read the level list: " + error);
    return;
  }
  bool allPresent = true;
  for (std::size_t i = 0; i < list_.levels.size(); ++i) {
    if (list_.levels[i]) continue;
    engine::Log::Error(list_.name + " index " + std::to_string(i) + " is null!!!");
    allPresent = false;
  }
  if (allPresent)
    engine::Log::Info("<color=orange>[Levels] </color>Level check passed successfully.");
}

void LevelController::Start() {
  if (data.levelIndex == -1) return;
  currentLevelTries = 0;
  StartLevel();
}

// Counts the disabled slots passed over as well as the levels won: with levelIndex 3 and one
// skipped slot the result is 4. In main-list mode the skips are left out.
int LevelController::SkippedLevelIndex() const {
  return DebugValues::Current().useMainListIndex ? data.levelIndex
                                                 : data.levelIndex + data.disabledLevelSkipIndex;
}

void LevelController::StartLevel() {
  // The old level is removed at once rather than at the end of the frame, because the search below
  // takes a LevelRoot in the world for a level placed in the scene.
  if (currentLevel) {
    world().DestroyImmediate(currentLevel.get());
    currentLevel.reset();
    if (GameController* game = StaticHelper::gameController) {
      game->DestroyAllBalls();
      game->DestroyAllLinks();
    }
  }
  // A level plays out the same whatever ran before it: a physics world of its own, and fixed
  // steps counted from its start.
  engine::Physics2D::StartAfresh();
  world().ResetFixedStepPhase();
  // The flag is cleared only when a level is won, so a retry keeps the key count already decided
  // for this level number.
  if (!data.keyDataGenerated) GenerateKeyData();

  // Three sources, in order: a level already in the scene, the pinned level, then the saved or a
  // newly chosen one. A placed level leaves the played lists and currentLevelId untouched.
  if (LevelRoot* placed = world().FindObjectOfType<LevelRoot>()) {
    // The cast goes sideways from LevelRoot to Component, and its result is used unchecked: a
    // class deriving from LevelRoot must derive from Component too.
    currentLevel = dynamic_cast<engine::Component*>(placed)->gameObject();
    if (testLevelName.empty()) testLevelName = currentLevel->name;
  } else if (engine::GameObject* pinned = BuildPinnedLevel()) {
    currentLevel = pinned;
    AddLevelIdToPlayedLists(GetLevelId(pinned));
    data.currentLevelId = GetLevelId(pinned);
  } else {
    const LevelTemplate* chosen = nullptr;
    // An id above 0 is an unfinished level to replay. If it has been disabled since, or is no
    // longer in the list, chosen stays null and a new level is picked.
    if (data.currentLevelId > 0 && !IsDisabledLevelID(data.currentLevelId))
      chosen = GetLevelFromId(data.currentLevelId);
    if (!chosen) chosen = GetNormalLevel();
    // BuildLevel may replace chosen with another template, so the played lists and the saved id
    // must be taken from it after this call, not before. When nothing can be built, the method
    // ends without an event, a counted try or a save.
    engine::GameObject* built = BuildLevel(chosen);
    if (!built) {
      engine::Log::Error("No level of " + list_.name + " can be built; nothing to play.");
      return;
    }
    currentLevel = built;
    AddLevelToPlayedLists(*chosen);
    data.currentLevelId = GetLevelId(chosen);
  }

  // The outcome flags are cleared before Setup, and Setup runs before the header and the
  // OnLevelLoaded listeners are told, so they meet a level that is set up. The try is counted
  // after the event: on a first try its listeners still read 0.
  currentLevelCompleted = false;
  currentLevelFailed = false;
  if (LevelRoot* root = RootOf(currentLevel.get())) root->Setup();
  if (UIDirector* director = StaticHelper::uiDirector)
    if (auto* header = director->GetHeader<LevelCreatedListener>()) header->LevelCreated();
  OnLevelLoaded();
  ++currentLevelTries;
  SaveData();
}

engine::GameObject* LevelController::Instantiate(const LevelTemplate& level) {
  engine::GameObject* instance = engine::Prefabs::Instantiate(world(), level.asset, transform());
  // Ids are derived from names, so the instance must carry the template's name for GetLevelId to
  // give the same id for both.
  if (instance) instance->name = level.name;
  return instance;
}

engine::GameObject* LevelController::BuildPinnedLevel() {
  const PinnedLevel* pinned = world().findService<PinnedLevel>();
  return pinned ? pinned->Instantiate(transform()) : nullptr;
}

// Tries chosen first, then walks the whole list once from a random place, wrapping round: with 5
// entries and a start of 3 the order is 3, 4, 0, 1, 2. Assets that failed are remembered, so a
// second entry with the same asset is not tried again. This walk does not look at the disabled or
// tutorial ids. Null means that no entry could be built, and chosen is then unchanged.
engine::GameObject* LevelController::BuildLevel(const LevelTemplate*& chosen) {
  std::set<std::string> broken;
  if (chosen) {
    if (engine::GameObject* built = Instantiate(*chosen)) return built;
    engine::Log::Error("Level " + chosen->name + " (" + chosen->asset +
                       ") cannot be built; playing another level.");
    broken.insert(chosen->asset);
  }
  const int count = static_cast<int>(list_.levels.size());
  const int start = count > 0 ? GameRandom::Range(0, count) : 0;
  for (int i = 0; i < count; ++i) {
    const auto& entry = list_.levels[static_cast<std::size_t>((start + i) % count)];
    if (!entry || broken.count(entry->asset)) continue;
    if (engine::GameObject* built = Instantiate(*entry)) {
      chosen = &*entry;
      return built;
    }
    broken.insert(entry->asset);
  }
  return nullptr;
}

void LevelController::LevelCompleted() {
  // One outcome per start: a repeated report would skip a level number.
  if (currentLevelFailed || currentLevelCompleted) return;
  // Must be copied before currentLevelId is zeroed below; PreviousLevel and
  // GetLeastRecentEligibleLevelId rely on it.
  lastLevelId = data.currentLevelId;
  data.keyDataGenerated = false;
  ++data.levelIndex;
  data.currentLevelId = 0;
  ++data.numLevelsAfterChest;
  ++data.numLevelsWithoutKeys;
  SaveData();
  // Listeners run with the progress already advanced and saved, but with currentLevelTries still
  // holding the tries of the level just won; completedLevelTries takes that number only
  // afterwards.
  OnLevelCompleted();
  currentLevelCompleted = true;
  completedLevelTries = currentLevelTries;
  currentLevelTries = 0;
}

// Nothing in data changes on a failure, so the next StartLevel rebuilds the same level and
// currentLevelTries goes on counting.
void LevelController::LevelFailed() {
  if (currentLevelCompleted || currentLevelFailed) return;
  OnLevelFailed();
  currentLevelFailed = true;
}

// Turns back only the level number and id; the played lists and the chest and key counters stay as
// they are. lastLevelId is not saved, so before the first win of a run it is 0 and the next start
// chooses a level afresh.
void LevelController::PreviousLevel() {
  --data.levelIndex;
  data.currentLevelId = lastLevelId;
  SaveData();
}

int LevelController::GetCurrentLevelId() const { return GetLevelId(currentLevel.get()); }

int LevelController::GetLevelId(const LevelTemplate* level) {
  return level ? LevelsData::IdFromName(level->name) : 0;
}

int LevelController::GetLevelId(const engine::GameObject* level) {
  return level ? LevelsData::IdFromName(level->name) : 0;
}

// Returns a pointer into list_, valid only while the list is not loaded again. If two entries
// share an id, the first one wins.
const LevelTemplate* LevelController::GetLevelFromId(int id) const {
  for (const auto& entry : list_.levels)
    if (entry && GetLevelId(&*entry) == id) return &*entry;
  return nullptr;
}

bool LevelController::HasPlayedLevelId(int id) const { return Contains(data.playedLevels, id); }
bool LevelController::HasPlayedRecentlyLevelId(int id) const {
  return Contains(data.recentLevels, id);
}
bool LevelController::IsTutorialLevelID(int id) const { return Contains(tutorialLevelIds, id); }
bool LevelController::IsDisabledLevelID(int id) const { return Contains(disabledLevelIds, id); }

// Maps the running index to an id. With 3 tutorial and 5 starting levels, k from 0 to 2 reads the
// tutorials, 3 to 7 the starting levels at k - 3, and 8 upwards the authored list. In main-list
// mode that last part is k % count, otherwise the first entry neither played nor disabled. The
// result is 0 only when the random choice also yields 0.
int LevelController::NormalLevelId() {
  const bool useMainListIndex = DebugValues::Current().useMainListIndex;
  int candidate = 0;
  for (int pass = 0; pass < MAX_DISABLED_SAFETY_LOOPS; ++pass) {
    candidate = 0;
    const int k = SkippedLevelIndex();
    const int tutorials = static_cast<int>(tutorialLevelIds.size());
    const int starting = static_cast<int>(startingLevelIds.size());
    const int count = static_cast<int>(list_.levels.size());
    if (k < 0) return GetRandomNonRecentLevelId();
    if (k < tutorials) {
      candidate = tutorialLevelIds[static_cast<std::size_t>(k)];
    } else if (k < tutorials + starting) {
      candidate = startingLevelIds[static_cast<std::size_t>(k - tutorials)];
    } else if (useMainListIndex) {
      if (count > 0) {
        const auto& entry = list_.levels[static_cast<std::size_t>(k % count)];
        candidate = entry ? GetLevelId(&*entry) : 0;
      }
    } else {
      for (const auto& entry : list_.levels) {
        const int id = entry ? GetLevelId(&*entry) : 0;
        if (!HasPlayedLevelId(id) && !IsDisabledLevelID(id)) {
          candidate = id;
          break;
        }
      }
    }
    // Still 0 when, for example, every level of the list has been played; from then on levels are
    // drawn at random.
    if (candidate == 0) return GetRandomNonRecentLevelId();
    // Main-list mode accepts even a disabled id: its index ignores the skip counter, so another
    // pass would only find the same one.
    if (!IsDisabledLevelID(candidate) || useMainListIndex) return candidate;
    // Moves on to the next slot and is kept in the save. If levelIndex is 2 and tutorial slot 2 is
    // disabled, the counter goes from 0 to 1 and the next pass reads slot 3.
    ++data.disabledLevelSkipIndex;
  }
  return candidate;
}

// An id without a template falls back to the least recently played eligible level, and only then
// to any entry at all. Null is returned only if the list has no usable entry.
const LevelTemplate* LevelController::GetNormalLevel() {
  const int id = NormalLevelId();
  if (id <= 0) {
    engine::Log::Error("Level id is 0 at this point!");
    return GetRandomSuperSafetyLevel();
  }
  if (const LevelTemplate* level = GetLevelFromId(id)) return level;
  engine::Log::Error("Level id " + std::to_string(id) + " has no template in " + list_.name +
                     "; playing a random level instead.");
  if (const LevelTemplate* level = GetLevelFromId(GetLeastRecentEligibleLevelId())) return level;
  return GetRandomSuperSafetyLevel();
}

// Draws at random up to 100 times, which bounds the work when nearly every level is recent, a
// tutorial or disabled. After that the least recent eligible level is taken, or an unfiltered draw
// if none qualifies.
int LevelController::GetRandomNonRecentLevelId() {
  const int count = static_cast<int>(list_.levels.size());
  if (count == 0) return 0;
  auto randomId = [&] {
    const auto& entry = list_.levels[static_cast<std::size_t>(GameRandom::Range(0, count))];
    return entry ? GetLevelId(&*entry) : 0;
  };
  for (int draw = 0; draw < 100; ++draw) {
    const int id = randomId();
    if (!HasPlayedRecentlyLevelId(id) && !IsTutorialLevelID(id) && !IsDisabledLevelID(id))
      return id;
  }
  engine::Log::Error("Sanity check failed!");
  const int eligible = GetLeastRecentEligibleLevelId();
  return eligible > 0 ? eligible : randomId();
}

int LevelController::GetLeastRecentEligibleLevelId() const {
  // The level just played: the one completed last, or after a relaunch the newest recent one.
  const int justPlayed =
      lastLevelId > 0 ? lastLevelId : (data.recentLevels.empty() ? 0 : data.recentLevels.front());
  const auto notRecent = static_cast<std::ptrdiff_t>(data.recentLevels.size());
  int best = 0;
  std::ptrdiff_t bestAge = -1;
  for (const auto& entry : list_.levels) {
    const int id = entry ? GetLevelId(&*entry) : 0;
    if (id <= 0 || id == justPlayed || IsTutorialLevelID(id) || IsDisabledLevelID(id)) continue;
    auto found = std::find(data.recentLevels.begin(), data.recentLevels.end(), id);
    // The age is the position in recentLevels, newest at 0, and an absent id gets the list's size,
    // which beats any position. With recent ids 7, 4, 9, level 4 has age 1, level 9 has age 2 and
    // level 12 has age 3, so 12 is chosen. The strict comparison below lets the earlier list entry
    // win a tie.
    const std::ptrdiff_t age =
        found == data.recentLevels.end() ? notRecent : found - data.recentLevels.begin();
    if (age > bestAge) {
      best = id;
      bestAge = age;
    }
  }
  return best;
}

const LevelTemplate* LevelController::GetRandomSuperSafetyLevel() const {
  const int count = static_cast<int>(list_.levels.size());
  if (count == 0) return nullptr;
  const int start = GameRandom::Range(0, count);
  for (int i = 0; i < count; ++i) {
    const auto& entry = list_.levels[static_cast<std::size_t>((start + i) % count)];
    if (entry) return &*entry;
  }
  return nullptr;
}

void LevelController::AddLevelToPlayedLists(const LevelTemplate& level) {
  AddLevelIdToPlayedLists(GetLevelId(&level));
}

// Both lists hold an id at most once. A replayed id that is still recent keeps its old place
// instead of moving to the front. New ids go in front, so cutting the list to its length drops the
// oldest, which may then be drawn again.
void LevelController::AddLevelIdToPlayedLists(int id) {
  if (!HasPlayedLevelId(id)) data.playedLevels.push_back(id);
  if (HasPlayedRecentlyLevelId(id)) return;
  data.recentLevels.insert(data.recentLevels.begin(), id);
  if (data.recentLevels.size() > static_cast<std::size_t>(RECENT_LEVELS_LENGTH))
    data.recentLevels.resize(RECENT_LEVELS_LENGTH);
}

void LevelController::SaveData() { PersistentData::SaveJsonData(data, DATA_KEY); }

// Afterwards the list scan in NormalLevelId finds nothing unplayed, so the random choice can be
// tried out. The change reaches the save only with the next SaveData.
void LevelController::TestAddAllLevelsToPlayed() {
  for (const auto& entry : list_.levels)
    if (entry) AddLevelToPlayedLists(*entry);
}

void LevelController::TestAddStartingLevelsToPlayed() {
  for (int id : startingLevelIds) AddLevelIdToPlayedLists(id);
}

void LevelController::PrintMainLevelIdsArray() const {
  std::string line = "[";
  for (std::size_t i = 0; i < list_.levels.size(); ++i) {
    if (i > 0) line += ",";
    // A null entry prints as 0, so positions in the output match those in the list.
    line += std::to_string(list_.levels[i] ? GetLevelId(&*list_.levels[i]) : 0);
  }
  engine::Log::Info(line + "]");
}

}  // namespace game
