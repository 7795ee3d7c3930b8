#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
}

namespace game {

class Audio;
class SoundEffect;
class UIPanel;

// The game flow around the levels: analytics, what follows a win or a fail, the way back to the
// main menu with its ads, the energy charge on the first touch, the player's wallet and keys,
// and the fly-in reward pieces. It also holds the templates ropes need and the parents under
// which balls and rope links live.
class GameController : public engine::Component {
 public:
  static constexpr int KEYS_TO_OPEN_CHESTS = 3;
  static constexpr const char* DATA_KEY = "GAMECONTROLLER_DATA_KEY";

  // Saved under DATA_KEY.
  struct Data {
    int gems = 0;
    int numChestsOpened = 0;
    int numCansSeen = 0;
    float canUnlockProgress = 0;
    int keys = 0;
    int totalPickedUpKeys = 0;
    int numChestRoomsSeen = 0;
    void describe(engine::FieldVisitor& v);
    // Brings counters read from a damaged or edited save back into their range, with a warning.
    void KeepInRange();
  };

  // What the controller asks of screens and pieces built on their own. Each is implemented by
  // the component named in its comment and found through the UI director or the spawned piece;
  // one that is missing counts as absent.

  // Gem and Energy: a reward piece that pops up and flies to its counter.
  class FlyInPiece {
   public:
    virtual ~FlyInPiece() = default;
    virtual void SetRewardAmount(int amount) = 0;
    virtual void ScaleFlyAcceleration(float factor) = 0;
    virtual void AnimateSpawnUI() = 0;
    virtual void AnimateSpawnUIInRect() = 0;
  };
  // MainMenu: the panel the first touch of play leaves.
  class PlayMenu {
   public:
    virtual ~PlayMenu() = default;
    // The next hide keeps the energy header a moment, with the unit just spent on it.
    virtual void DelayEnergyHide() = 0;
  };
  // GemsHeader: the gem total on screen.
  class GemsCounter {
   public:
    virtual ~GemsCounter() = default;
    virtual void SetValue(int value, bool withAnimation) = 0;
  };
  // LuckyBox: the chest variant that takes the chest panel's place when it is switched on.
  class LuckyBoxOffer {
   public:
    virtual ~LuckyBoxOffer() = default;
    virtual bool IsEnabled() const = 0;
    virtual bool ShouldShowLuckyBox() const = 0;
  };

  // Authored.
  engine::Ref<engine::GameObject> ropeLinkTemplate;
  engine::Ref<engine::GameObject> chainLinkTemplate;
  engine::Ref<engine::GameObject> ropeTemplate;
  engine::Ref<engine::GameObject> pUIGem;
  engine::Ref<engine::GameObject> pUIEnergy;
  engine::Ref<engine::GameObject> ballsParent;
  engine::Ref<engine::GameObject> linksParent;
  engine::Ref<engine::GameObject> winParticles;
  // Font faces for texts on devices that are not in English.
  std::string localizedFont;
  std::string localizedFontCondensed;

  // The screens the flow moves between, by their registered class names.
  struct Screens {
    std::string mainMenu = "MainMenu";
    std::string gameplay = "Gameplay";
    std::string gameWin = "GameWin";
    std::string gameOver = "GameOver";
    std::string chestPanel = "ChestPanel";
    std::string luckyBox = "LuckyBox";
    std::string chestRoom = "ChestRoom";
    std::string customize = "Customize";
  };

  Data data;
  Screens screens;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  // Reads the debug keys.
  void Update() override;
  void OnDestroy() override;

  // Level flow.
  void LevelController_OnLevelLoaded();
  void LevelController_OnLevelCompleted();
  void LevelController_OnLevelFailed();
  void LoadMainMenuAfterGame(bool levelCompleted);
  void OnPlayerUsedInput();
  void Restart();

  // Wallet and keys.
  void AddGems(int amount, bool updateUI);
  void RemoveGems(int amount, bool updateUI);
  bool HaveKeysToStartOpeningChests() const;
  int KeysLeftToStartOpeningChests() const;
  bool IsChestReached() const;
  bool WillUnlockCanNextTime() const;
  bool ShouldShowChestPanel() const;
  void SaveData();

  // Scene operations.
  void SpawnLevelCompleteParticles();
  void HideLevelCompleteParticles();
  void DestroyAllBalls();
  void DestroyAllLinks();
  bool ShouldPlayGameplaySounds();

  // Fly-in rewards. Gems are credited at once; energy as each piece lands.
  void SpawnUIGems(int amount, int maxVisualCoins, float zPos, float totalDelay, float flightAccel);
  void SpawnUIGems(int amount, engine::RectTransform* inRect, int maxVisualCoins, float totalDelay,
                   bool inbounds);
  void SpawnUIEnergy(int amount, int maxVisualCoins, float zPos);
  void SpawnUIEnergy(int amount, engine::RectTransform* inRect, int maxVisualCoins,
                     float totalDelay);

  // The shares of `amount` carried by at most `maxPieces` pieces: equal shares, the last piece
  // also taking the remainder, so that they add up to the amount.
  static std::vector<int> SplitIntoPieces(int amount, int maxPieces);

  // The development keys of a hardware keyboard: E, R, T, Q, W, B, N, M.
  void OnDebugKey(char key);
  // Enters the panel when this build has it; a missing one would leave no panel at all.
  void EnterPanelIfBuilt(const std::string& typeName);

 private:
  using Effect = std::shared_ptr<SoundEffect> Audio::*;
  using Setup = std::function<void(engine::Transform& piece, FlyInPiece& fly)>;
  // Spawns the pieces of `amount` from `pieceTemplate` over `spread` real seconds; false when
  // the template cannot make pieces.
  bool SpawnPieces(const engine::Ref<engine::GameObject>& pieceTemplate, const char* field,
                   int amount, int maxPieces, float spread, const Setup& setup, Effect sound);
  void SpawnPiece(engine::GameObject& pieceTemplate, int share, const Setup& setup, Effect sound);
  static engine::Vector3 RandomViewportPoint(float zPos);
  static engine::Vector3 RandomPointAround(engine::RectTransform& rect);
  static engine::Vector3 RandomPointInside(engine::RectTransform& rect);
  // A screen point of an interface rectangle as a point of the UI camera's world.
  static engine::Vector3 OnUICamera(engine::RectTransform& rect, engine::Vector3 screen);
  static engine::Vector3 TowardUICamera(engine::Vector3 point);

  UIPanel* FindPanel(const std::string& typeName) const;
  static void ShowRatePanel();
  void EnterPanel(const std::string& typeName);
  void ResetEnergyConsumedUnlessPerAttempt();
  void AfterRealSeconds(float delay, std::function<void()> action);
  static void PlaySound(Effect sound);

  engine::Event<>::Token loadedToken_ = 0;
  engine::Event<>::Token completedToken_ = 0;
  engine::Event<>::Token failedToken_ = 0;
  engine::Ref<UIPanel> cachedCustomize;
  bool customizeLookedUp_ = false;
};

}  // namespace game
