#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/levels/LevelsData.h"

namespace engine {
class GameObject;
}

namespace game {

// Chooses the level the player plays next, builds it, keeps the player's progress through the
// level lists and announces when a level is loaded, completed or failed.
//
// Order of play: the tutorial levels, then the starting levels (both from the remote
// configuration), then every never-played level of the authored list in list order, then
// random levels not played recently. Remotely disabled ids are skipped everywhere. Until a level
// is completed, every start (and every relaunch) replays the same level.
class LevelController : public engine::Component {
 public:
  static constexpr int MAX_DISABLED_SAFETY_LOOPS = 50;
  static constexpr int RECENT_LEVELS_LENGTH = 90;
  static constexpr const char* DATA_KEY = "LEVEL_DATA";

  // Saved under DATA_KEY.
  struct Data {
    int levelIndex = 0;
    int currentLevelId = 0;
    int disabledLevelSkipIndex = 0;
    int numLevelsAfterChest = 0;
    int nextChestAfterLevels = 0;
    std::vector<int> playedLevels;
    std::vector<int> recentLevels;
    int numPickedUpKeys = 0;
    bool keyDataGenerated = false;
    int numKeysInLevel = 0;
    int numLevelsWithoutKeys = 0;
    int nextKeyAfterLevels = 0;
    int nextKeyAfterLevelsIndex = 0;
    void describe(engine::FieldVisitor& v);
    // Brings counters read from a damaged or edited save back into their range, with a warning.
    void KeepInRange();
  };

  // Authored: the asset name of the level list.
  std::string levelsData = "levels/index.json";

  engine::Ref<engine::GameObject> currentLevel;
  engine::Event<> OnLevelLoaded;
  engine::Event<> OnLevelCompleted;
  engine::Event<> OnLevelFailed;
  bool currentLevelCompleted = false;
  bool currentLevelFailed = false;
  int currentLevelTries = 0;
  int completedLevelTries = 0;
  int lastLevelId = 0;
  std::string testLevelName;
  std::vector<int> tutorialLevelIds;
  std::vector<int> startingLevelIds;
  std::vector<int> disabledLevelIds;
  Data data;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

  const LevelsData& levelList() const { return list_; }
  int SkippedLevelIndex() const;

  void StartLevel();
  void LevelCompleted();
  void LevelFailed();
  void PreviousLevel();

  int GetCurrentLevelId() const;
  static int GetLevelId(const LevelTemplate* level);
  static int GetLevelId(const engine::GameObject* level);
  const LevelTemplate* GetLevelFromId(int id) const;
  bool HasPlayedLevelId(int id) const;
  bool HasPlayedRecentlyLevelId(int id) const;
  bool IsTutorialLevelID(int id) const;
  bool IsDisabledLevelID(int id) const;

  const LevelTemplate* GetNormalLevel();
  int GetRandomNonRecentLevelId();
  const LevelTemplate* GetRandomSuperSafetyLevel() const;
  // The fallback when a choice goes wrong: the level of the list that was played least
  // recently (never, or furthest back in the recent list), passing over tutorial and disabled
  // ids and the level just played; 0 when no level qualifies.
  int GetLeastRecentEligibleLevelId() const;
  void AddLevelToPlayedLists(const LevelTemplate& level);
  void SaveData();

  // Key schedule: the first keys come at the configured level numbers (until a chest room was
  // seen), later ones after a random cooldown of levels. Each level number is decided once.
  void GenerateKeyData();
  void GenerateKeyLevelAfterLevels();
  bool ShouldSpawnKeyInLevel() const;
  bool HaveReachedKeyLevel() const;
  bool KeyCooldownResetsOnPickup() const;
  void OnKeyPickedUp();
  // Chest schedule: draws how many more wins the next chest reward waits for.
  void GenerateChestAfterLevels();

  void TestAddAllLevelsToPlayed();
  void TestAddStartingLevelsToPlayed();
  void PrintMainLevelIdsArray() const;

 private:
  void LoadLevelList();
  // The level of the authoring run, when there is one.
  engine::GameObject* BuildPinnedLevel();
  void AddLevelIdToPlayedLists(int id);
  int NormalLevelId();
  // Builds the template, or when its prefab cannot be built, the first other level that can be
  // (from a random place in the list). Updates `chosen` to what was built.
  engine::GameObject* BuildLevel(const LevelTemplate*& chosen);
  engine::GameObject* Instantiate(const LevelTemplate& level);

  LevelsData list_;
};

}  // namespace game
