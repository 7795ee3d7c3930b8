/*
 * Runs the flow around a level: it reacts to level loaded, completed and failed events, picks the
 * screen that follows, and keeps the player's gems, keys and chest counts. Awake loads and clamps
 * the saved data and then subscribes to the level controller, and OnDestroy takes the
 * subscriptions back. Player input leads from the main menu into gameplay and pays one energy per
 * attempt. Rewards are split into shares that fly in as pieces, the later ones started by delayed
 * calls. Delayed steps go through AfterRealSeconds, which ties them to this object's lifetime
 * because their actions capture it.
 */
#include "game/flow/GameController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/app/DevelopmentBuild.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/GameRandom.h"
#include "engine/math/TransformExtensions.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/audio/Audio.h"
#include "game/audio/SoundEffect.h"
#include "game/economy/EnergyController.h"
#include "game/levels/CameraController.h"
#include "game/levels/LevelController.h"
#include "game/screens/AndroidRate.h"
#include "game/screens/DebugUI.h"
#include "game/screens/EnergyPopup.h"
#include "game/screens/Gem.h"
#include "game/services/OrlecConfigAccess.h"
#include "game/services/OrlecSdk.h"
#include "game/services/OrlecTracker.h"
#include "game/services/PersistentData.h"
#include "game/services/SavedRange.h"
#include "game/services/StaticHelper.h"
#include "game/tutorial/TutorialController.h"
#include "game/ui/UIDirector.h"
#include "game/unlocks/UnlockController.h"

namespace game {
namespace {

constexpr int UI_LAYER = 5;
constexpr float WIN_SCREEN_DELAY = 0.5f;
constexpr float GAME_OVER_DELAY = 0.2f;
constexpr float RATE_PANEL_DELAY = 0.5f;
constexpr float VIDEO_CHECK_INTERVAL = 0.1f;
constexpr float ENERGY_SPREAD = 1.f;
// Upper case, to match the cases in OnDebugKey; Update lowers each one only to ask the input about
// it.
constexpr const char* DEBUG_KEYS = "ERTQWBNM";

// At once, so the next level is built in a physics world that nothing of this one is left in.
void DestroyChildren(engine::GameObject* parent) {
  if (!parent) return;
  // A copy of the list, since destroying a child can change the parent's own list during the walk.
  const std::vector<engine::Transform*> children = parent->transform()->children();
  for (engine::Transform* child : children) parent->world().DestroyImmediate(child->gameObject());
}

// Null when there is no camera controller or it has no UI camera; each caller has its own fallback
// for that.
engine::Camera* UICamera() {
  CameraController* cameras = StaticHelper::cameraController;
  return cameras ? cameras->uiCam.get() : nullptr;
}

// The first element whose object carries a component registered as `typeName`.
template <class E>
E* FindByTypeName(const std::vector<engine::Ref<E>>& elements, const std::string& typeName) {
  for (const auto& element : elements) {
    if (!element) continue;
    // A component that is being destroyed does not count, so a panel on its way out is not found.
    for (const auto& component : element->gameObject()->components())
      if (component->typeName() == typeName && !component->isDestroying()) return element.get();
  }
  return nullptr;
}

// The 1-based number of the level being played.
int LevelNumber(const LevelController& levels) { return levels.data.levelIndex + 1; }

}  // namespace

// These names are the ones KeepInRange passes for the same fields, so a renamed field has to
// change in both places.
void GameController::Data::describe(engine::FieldVisitor& v) {
  v.field("gems", gems);
  v.field("numChestsOpened", numChestsOpened);
  v.field("numCansSeen", numCansSeen);
  v.field("canUnlockProgress", canUnlockProgress);
  v.field("keys", keys);
  v.field("totalPickedUpKeys", totalPickedUpKeys);
  v.field("numChestRoomsSeen", numChestRoomsSeen);
}

void GameController::describe(engine::FieldVisitor& v) {
  v.field("ropeLinkTemplate", ropeLinkTemplate);
  v.field("chainLinkTemplate", chainLinkTemplate);
  v.field("ropeTemplate", ropeTemplate);
  v.field("pUIGem", pUIGem);
  v.field("pUIEnergy", pUIEnergy);
  v.field("ballsParent", ballsParent);
  v.field("linksParent", linksParent);
  v.field("winParticles", winParticles);
  v.field("localizedFont", localizedFont);
  v.field("localizedFontCondensed", localizedFontCondensed);
}

void GameController::Data::KeepInRange() {
  const int most = SavedRange::kMaxCount;
  SavedRange::Clamp(DATA_KEY, "gems", gems, 0, SavedRange::kMaxGems);
  SavedRange::Clamp(DATA_KEY, "numChestsOpened", numChestsOpened, 0, most);
  SavedRange::Clamp(DATA_KEY, "numCansSeen", numCansSeen, 0, most);
  // A fraction, unlike the counts around it: WillUnlockCanNextTime multiplies it by 100 to get
  // percent.
  SavedRange::Clamp(DATA_KEY, "canUnlockProgress", canUnlockProgress, 0.f, 1.f);
  SavedRange::Clamp(DATA_KEY, "keys", keys, 0, most);
  SavedRange::Clamp(DATA_KEY, "totalPickedUpKeys", totalPickedUpKeys, 0, most);
  SavedRange::Clamp(DATA_KEY, "numChestRoomsSeen", numChestRoomsSeen, 0, most);
}

void GameController::Awake() {
  // Before anything reads them. A player's release run has no menu, so no values either.
  if (DebugUI* debug = StaticHelper::debugUI; debug && DebugValues::DevToolsAvailable())
    debug->LoadPrefs();
  data = PersistentData::LoadJsonData<Data>(DATA_KEY);
  data.KeepInRange();
  if (LevelController* levels = StaticHelper::levelController) {
    // The handlers capture this object, so their tokens are kept for OnDestroy to remove them
    // with.
    loadedToken_ = levels->OnLevelLoaded.Add([this] { LevelController_OnLevelLoaded(); });
    completedToken_ = levels->OnLevelCompleted.Add([this] { LevelController_OnLevelCompleted(); });
    failedToken_ = levels->OnLevelFailed.Add([this] { LevelController_OnLevelFailed(); });
  }
  ResetEnergyConsumedUnlessPerAttempt();
}

void GameController::Update() {
  const engine::Input* input = world().findService<engine::Input>();
  if (!input) return;
  // The cast to unsigned char is there because tolower is undefined for negative values other than
  // EOF.
  for (char key : std::string_view(DEBUG_KEYS))
    if (input->GetKeyDown(std::tolower(static_cast<unsigned char>(key)))) OnDebugKey(key);
}

void GameController::OnDestroy() {
  // The level controller may already be gone when this object is destroyed; then there is nothing
  // left to unsubscribe from.
  LevelController* levels = StaticHelper::levelController;
  if (!levels) return;
  levels->OnLevelLoaded.Remove(loadedToken_);
  levels->OnLevelCompleted.Remove(completedToken_);
  levels->OnLevelFailed.Remove(failedToken_);
}

void GameController::LevelController_OnLevelLoaded() {
  LevelController* levels = StaticHelper::levelController;
  if (!levels) return;
  OrlecTracker::LevelStarted(LevelNumber(*levels));
  EnergyController* energy = StaticHelper::energyController;
  // With energy charged per attempt, each load of a level clears the mark, so the first input of a
  // retry pays again. The other mode is handled by ResetEnergyConsumedUnlessPerAttempt.
  if (energy && OrlecConfigAccess::IsEnergyDecreasingOnLose()) energy->ResetEnergyConsumed();
}

// Chooses the next screen at once, but enters it only after a delay. An enabled lucky box rules
// out the chest panel even when the box itself is not due; if neither is due, the plain win screen
// follows.
void GameController::LevelController_OnLevelCompleted() {
  LevelController* levels = StaticHelper::levelController;
  if (!levels) return;
  // The level controller has already counted the win: levelIndex is the won level's number.
  OrlecTracker::LevelCompleted(levels->data.levelIndex, levels->GetCurrentLevelId());

  UIDirector* director = StaticHelper::uiDirector;
  LuckyBoxOffer* luckyBox = director ? director->GetPanel<LuckyBoxOffer>() : nullptr;
  const bool luckyBoxEnabled = luckyBox && luckyBox->IsEnabled();
  std::string next = screens.gameWin;
  if (FindPanel(screens.chestPanel) && !luckyBoxEnabled && ShouldShowChestPanel())
    next = screens.chestPanel;
  else if (luckyBoxEnabled && luckyBox->ShouldShowLuckyBox())
    next = screens.luckyBox;

  // On the way to the win screen the particles wait and appear together with the panel. Before a
  // reward screen they start at once and the panel comes WIN_SCREEN_DELAY later.
  if (next == screens.gameWin) {
    AfterRealSeconds(WIN_SCREEN_DELAY, [this] {
      SpawnLevelCompleteParticles();
      EnterPanel(screens.gameWin);
      ResetEnergyConsumedUnlessPerAttempt();
    });
  } else {
    SpawnLevelCompleteParticles();
    AfterRealSeconds(WIN_SCREEN_DELAY, [this, next] {
      // Looked up again because this runs later, when the pointer taken at the time of the win may
      // no longer hold.
      if (LevelController* levels = StaticHelper::levelController) {
        // The count starts over only when a reward screen is shown, the lucky box included. A win
        // that leads to the plain win screen leaves it alone, so a chest that was due stays due.
        levels->data.numLevelsAfterChest = 0;
        levels->GenerateChestAfterLevels();
      }
      EnterPanel(next);
      ResetEnergyConsumedUnlessPerAttempt();
    });
  }
  // Runs before the delayed call above and saves only this controller's data; the chest counters
  // changed in that call belong to the level controller.
  SaveData();
}

void GameController::LevelController_OnLevelFailed() {
  LevelController* levels = StaticHelper::levelController;
  if (!levels) return;
  // A loss does not advance levelIndex, so the number here is the index plus one: index 4 is
  // reported as level 5. The win handler passes the index as it is, because it has already moved
  // on.
  OrlecTracker::LevelFailed(LevelNumber(*levels), levels->GetCurrentLevelId());
  AfterRealSeconds(GAME_OVER_DELAY, [this] {
    PlaySound(&Audio::gameOver);
    EnterPanel(screens.gameOver);
  });
  SaveData();
}

void GameController::LoadMainMenuAfterGame(bool levelCompleted) {
  EnterPanel(screens.mainMenu);
  LevelController* levels = StaticHelper::levelController;
  if (!levels) return;
  levels->StartLevel();
  // Read after StartLevel, so both thresholds below are compared with the index as it stands once
  // the level has been started.
  const int levelIndex = levels->data.levelIndex;
  engine::PublisherSdk& sdk = OrlecSdk::Sdk();
  // The index counts from 0 and the limit is inclusive: with a limit of 3, index 2 shows no ad and
  // index 3 does.
  if (levelIndex >= OrlecSdk::GameConfig().no_interstitials_before_level)
    sdk.ShowInterstitial(levelCompleted ? "ad_interstitial_level_completed"
                                        : "ad_interstitial_level_failed");
  // The SDK is asked about the popup only once the level threshold is met, so the order of the two
  // conditions matters. ShowRatePanel itself waits while a video is playing.
  if (levelIndex >= OrlecConfigAccess::GetRateUsAfterLevel() && sdk.ShowCustomRatePopup(0)) {
    AfterRealSeconds(RATE_PANEL_DELAY, [] { ShowRatePanel(); });
  }
}

// Handles a touch by the player: leaves the menu for gameplay if it can be played, charges the
// attempt, and then tells the tutorial. Without an energy controller, play is free.
void GameController::OnPlayerUsedInput() {
  EnergyController* energy = StaticHelper::energyController;
  // Taken before any energy is removed, so spending the last unit still counts as enough for this
  // whole call.
  const bool enoughEnergy = !energy || energy->IsEnoughEnergyToPlay();
  UIPanel* menu = FindPanel(screens.mainMenu);
  if (menu && menu->IsInteractable() && enoughEnergy) {
    if (auto* playMenu = menu->gameObject()->GetComponent<PlayMenu>()) playMenu->DelayEnergyHide();
    EnterPanel(screens.gameplay);
  }
  // The consumed mark makes only the first input of an attempt pay; later touches skip this block
  // until the mark is reset. With too little energy nothing is marked, so the next touch brings up
  // the popup again.
  if (energy && !energy->IsEnergyConsumed()) {
    if (enoughEnergy) {
      energy->RemoveEnergy(1);
      energy->SetEnergyConsumed();
    } else if (UIDirector* director = StaticHelper::uiDirector) {
      director->PrependPopup<EnergyPopup>(true);
    }
  }
  if (TutorialController* tutorial = StaticHelper::tutorialController) tutorial->OnPlayerInput();
}

void GameController::Restart() { world().LoadScene(world().activeScene().name); }

// Also takes negative amounts, which is how RemoveGems spends. With updateUI false the total is
// changed and saved while the header keeps its old value; SpawnUIGems uses this before its pieces
// fly.
void GameController::AddGems(int amount, bool updateUI) {
  data.gems += amount;
  UIDirector* director = StaticHelper::uiDirector;
  if (updateUI && director)
    if (GemsCounter* header = director->GetHeader<GemsCounter>())
      header->SetValue(data.gems, false);
  SaveData();
}

void GameController::RemoveGems(int amount, bool updateUI) {
  // Too few gems means no change at all, not a partial payment. The caller is not told, so one
  // that must know has to check data.gems first. Spending exactly what is held is allowed and
  // leaves 0.
  if (data.gems < amount) return;
  AddGems(-amount, updateUI);
}

bool GameController::HaveKeysToStartOpeningChests() const {
  return data.keys >= KEYS_TO_OPEN_CHESTS;
}

// Goes below zero when more keys are held than are needed.
int GameController::KeysLeftToStartOpeningChests() const { return KEYS_TO_OPEN_CHESTS - data.keys; }

bool GameController::IsChestReached() const {
  LevelController* levels = StaticHelper::levelController;
  return levels && levels->data.numLevelsAfterChest >= levels->data.nextChestAfterLevels;
}

// Rounding hides float error: a progress stored as 0.29999998 becomes 30 and meets a critical mass
// of 0.3, where a direct comparison could fail by a hair.
bool GameController::WillUnlockCanNextTime() const {
  // Compared in whole percent, a half going to the even neighbour.
  const float progress = std::nearbyint(data.canUnlockProgress * 100.f);
  const float critical =
      std::nearbyint(OrlecConfigAccess::GetCanUnlockProgressCriticalMass() * 100.f);
  return progress >= critical;
}

// Every condition must hold: enough levels since the last chest, chests switched on, a ball of the
// LuckyBox type left to unlock, and a rewarded video ready to open the chest with. When only the
// video is missing, the chest is put off to a later win, since the level count is not reset.
bool GameController::ShouldShowChestPanel() const {
  if (!IsChestReached() || !OrlecConfigAccess::IsOn(OrlecSdk::GameConfig().chest_enabled))
    return false;
  UnlockController* unlocks = StaticHelper::unlockController;
  if (!unlocks || !unlocks->balls.IsUnlockAvailableInPageByType(UnlockPageType::LuckyBox))
    return false;
  return OrlecSdk::Sdk().IsRewardedAvailable("ad_rewarded_open_chest");
}

void GameController::SaveData() { PersistentData::SaveJsonData(data, DATA_KEY); }

void GameController::SpawnLevelCompleteParticles() {
  PlaySound(&Audio::levelComplete);
  if (!winParticles) return;
  // Switching it off and on restarts its effect.
  winParticles->SetActive(false);
  winParticles->SetActive(true);
}

void GameController::HideLevelCompleteParticles() {
  if (winParticles) winParticles->SetActive(false);
}

void GameController::DestroyAllBalls() { DestroyChildren(ballsParent); }

void GameController::DestroyAllLinks() { DestroyChildren(linksParent); }

bool GameController::ShouldPlayGameplaySounds() {
  if (!customizeLookedUp_) {
    cachedCustomize = FindPanel(screens.customize);
    // Set only once the panel has been found, so a call made before it exists does not stop later
    // calls from searching. Until then the panel counts as hidden and sounds play.
    customizeLookedUp_ = cachedCustomize;
  }
  return !cachedCustomize || !cachedCustomize->IsVisible();
}

// The shares always add up to the amount, with the remainder going to the last piece: 10 in at
// most 3 pieces gives 3, 3 and 4. An amount smaller than the limit gives single units, so 2 in at
// most 5 gives 1 and 1.
std::vector<int> GameController::SplitIntoPieces(int amount, int maxPieces) {
  if (amount <= 0) return {};
  // At least one piece, or the reward would be lost.
  const int pieces = std::max(1, std::min(amount, maxPieces));
  const int share = pieces < amount ? amount / pieces : 1;
  std::vector<int> shares(static_cast<size_t>(pieces), share);
  shares.back() += amount - share * pieces;
  return shares;
}

void GameController::SpawnUIGems(int amount, int maxVisualCoins, float zPos, float totalDelay,
                                 float flightAccel) {
  if (amount <= 0) return;
  // Credited and saved before any piece flies, so the total does not depend on the pieces. That is
  // why the result of SpawnPieces is not needed here, unlike in SpawnUIEnergy.
  AddGems(amount, false);
  SpawnPieces(
      pUIGem, "pUIGem", amount, maxVisualCoins, totalDelay,
      [zPos, flightAccel](engine::Transform& piece, FlyInPiece& fly) {
        piece.setPosition(RandomViewportPoint(zPos));
        fly.ScaleFlyAcceleration(flightAccel);
        fly.AnimateSpawnUI();
      },
      &Audio::gemAppear);
}

void GameController::SpawnUIGems(int amount, engine::RectTransform* inRect, int maxVisualCoins,
                                 float totalDelay, bool inbounds) {
  if (amount <= 0) return;
  AddGems(amount, false);
  // Held as a reference because later pieces are placed after a delay, when the rectangle may be
  // gone. Such a piece is not moved but still plays its animation.
  engine::Ref<engine::RectTransform> rect = inRect;
  SpawnPieces(
      pUIGem, "pUIGem", amount, maxVisualCoins, totalDelay,
      [rect, inbounds](engine::Transform& piece, FlyInPiece& fly) {
        if (rect) {
          engine::Vector3 point = inbounds ? RandomPointInside(*rect) : RandomPointAround(*rect);
          piece.setPosition(TowardUICamera(point));
        }
        fly.AnimateSpawnUIInRect();
      },
      &Audio::gemAppear);
}

void GameController::SpawnUIEnergy(int amount, int maxVisualCoins, float zPos) {
  // Unlike gems, energy is not added up front: each piece carries its share. Only when SpawnPieces
  // reports that no pieces can be made is the whole amount added directly below.
  const bool spawned = SpawnPieces(
      pUIEnergy, "pUIEnergy", amount, maxVisualCoins, ENERGY_SPREAD,
      [zPos](engine::Transform& piece, FlyInPiece& fly) {
        piece.setPosition(RandomViewportPoint(zPos));
        fly.AnimateSpawnUI();
      },
      &Audio::energyAppear);
  if (EnergyController* energy = StaticHelper::energyController; !spawned && energy && amount > 0)
    energy->AddEnergy(amount);
}

void GameController::SpawnUIEnergy(int amount, engine::RectTransform* inRect, int maxVisualCoins,
                                   float totalDelay) {
  engine::Ref<engine::RectTransform> rect = inRect;
  const bool spawned = SpawnPieces(
      pUIEnergy, "pUIEnergy", amount, maxVisualCoins, totalDelay,
      [rect](engine::Transform& piece, FlyInPiece& fly) {
        if (rect) piece.setPosition(TowardUICamera(RandomPointAround(*rect)));
        fly.AnimateSpawnUIInRect();
      },
      &Audio::energyAppear);
  if (EnergyController* energy = StaticHelper::energyController; !spawned && energy && amount > 0)
    energy->AddEnergy(amount);
}

// Returns false only when the template cannot be used, which tells the caller to credit the reward
// itself. An amount of zero or less returns true, as there is nothing to credit.
bool GameController::SpawnPieces(const engine::Ref<engine::GameObject>& pieceTemplate,
                                 const char* field, int amount, int maxPieces, float spread,
                                 const Setup& setup, Effect sound) {
  if (amount <= 0) return true;
  if (!pieceTemplate || !pieceTemplate->GetComponent<FlyInPiece>()) {
    engine::Log::Error(gameObject()->path() + ": field 'GameController." + field +
                       "': no fly-in piece template; the reward is credited without pieces.");
    return false;
  }
  const std::vector<int> shares = SplitIntoPieces(amount, maxPieces);
  const float count = static_cast<float>(shares.size());
  for (size_t i = 0; i < shares.size(); ++i) {
    // Starts are spread evenly and the last one falls before the full spread: 4 pieces over 1
    // second start at 0, 0.25, 0.5 and 0.75.
    const float delay = static_cast<float>(i) * spread / count;
    const int share = shares[i];
    // The first piece has no delay and is made within this call; with a spread of zero, so are all
    // the others.
    if (delay <= 0) {
      SpawnPiece(*pieceTemplate, share, setup, sound);
      continue;
    }
    // The template is captured as a reference and checked again, since it may be destroyed before
    // the delay ends.
    AfterRealSeconds(delay, [this, pieceTemplate, share, setup, sound] {
      if (pieceTemplate) SpawnPiece(*pieceTemplate, share, setup, sound);
    });
  }
  return true;
}

void GameController::SpawnPiece(engine::GameObject& pieceTemplate, int share, const Setup& setup,
                                Effect sound) {
  engine::Camera* uiCam = UICamera();
  // Made as a child of the UI camera, so the piece moves with it; without that camera it has no
  // parent.
  engine::GameObject* piece =
      world().Instantiate(&pieceTemplate, uiCam ? uiCam->transform() : nullptr);
  FlyInPiece* fly = piece ? piece->GetComponent<FlyInPiece>() : nullptr;
  if (!fly) return;
  // Templates wait switched off in the scene; their pieces play.
  piece->SetActive(true);
  piece->transform()->Rotate({0, GameRandom::Range(-45.f, 45.f), 0});
  TransformExtensions::SetLayerRecursively(piece, UI_LAYER);
  // The share is set and the piece switched on before setup runs, because setup places the piece
  // and starts its flight.
  fly->SetRewardAmount(share);
  setup(*piece->transform(), *fly);
  PlaySound(sound);
}

engine::Vector3 GameController::RandomViewportPoint(float zPos) {
  // Viewport coordinates run from 0 to 1, so these ranges keep pieces away from the screen edges.
  // zPos is passed on as the distance from the camera.
  const float x = GameRandom::Range(0.1f, 0.9f);
  const float y = GameRandom::Range(0.3f, 0.8f);
  engine::Camera* uiCam = UICamera();
  return uiCam ? uiCam->ViewportToWorldPoint({x, y, zPos}) : engine::Vector3{x, y, zPos};
}

engine::Vector3 GameController::RandomPointAround(engine::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  // Corners 0 and 2 are opposite each other, so their midpoint is the centre. The offsets are
  // added after the conversion and are therefore in world units, not pixels.
  engine::Vector3 centre = OnUICamera(rect, (corners[0] + corners[2]) * 0.5f);
  centre.x += GameRandom::Range(-0.5f, 0.5f);
  centre.y += GameRandom::Range(-0.5f, 0.5f);
  return centre;
}

engine::Vector3 GameController::RandomPointInside(engine::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  // Each bound starts at the far extreme so that the first corner replaces it. lowest() is needed
  // for the maximum: min() of a float is the smallest positive value and would be wrong for a
  // rectangle at negative coordinates.
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  float minY = minX, maxY = maxX;
  for (const engine::Vector3& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  return OnUICamera(rect, {GameRandom::Range(minX, maxX), GameRandom::Range(minY, maxY), 0});
}

engine::Vector3 GameController::OnUICamera(engine::RectTransform& rect, engine::Vector3 screen) {
  // Interface rectangles are laid out in screen pixels; the pieces fly in the UI camera's world.
  engine::Camera* uiCam = UICamera();
  if (!uiCam) return screen;
  const engine::Vector2 size = rect.world().service<engine::UISystem>().screenSize();
  // Guards the division below while the screen has no size yet.
  if (size.x <= 0 || size.y <= 0) return screen;
  // Pixels become fractions of the screen: x 540 on a width of 1080 gives 0.5, the middle of the
  // viewport.
  return uiCam->ViewportToWorldPoint(
      {screen.x / size.x, screen.y / size.y, Gem::FLY_CAM_Z_DISTANCE_UI});
}

engine::Vector3 GameController::TowardUICamera(engine::Vector3 point) {
  engine::Camera* uiCam = UICamera();
  if (!uiCam) return point;
  const engine::Vector3 toCamera = uiCam->transform()->position() - point;
  // Exactly one unit along the line to the camera, which puts the piece in front of the rectangle
  // it came from. With the camera at z -10 and the point straight ahead at z 0, the result is z
  // -1.
  return point + toCamera.normalized();
}

void GameController::OnDebugKey(char key) {
  if (!engine::DevelopmentBuild::enabled) return;
  LevelController* levels = StaticHelper::levelController;
  switch (key) {
    case 'E':
      if (levels) levels->LevelCompleted();
      break;
    case 'R':
      if (levels) levels->StartLevel();
      break;
    case 'T':
      ShowRatePanel();
      break;
    case 'Q':
    case 'W':
      // Q steps one level back and W one forward. At index 0, Q does not go lower but still starts
      // the level again.
      if (!levels) break;
      if (key == 'W')
        ++levels->data.levelIndex;
      else if (levels->data.levelIndex > 0)
        --levels->data.levelIndex;
      // The id goes with the level being left, so it is cleared before the start at the new index.
      levels->data.currentLevelId = 0;
      levels->StartLevel();
      break;
    case 'B':
      EnterPanelIfBuilt(screens.chestPanel);
      break;
    case 'N':
      EnterPanelIfBuilt(screens.chestRoom);
      break;
    case 'M':
      EnterPanelIfBuilt(screens.luckyBox);
      break;
    default:
      break;
  }
}

// Null both when there is no UI director and when no live panel carries that component, so callers
// use it to test whether a screen exists.
UIPanel* GameController::FindPanel(const std::string& typeName) const {
  UIDirector* director = StaticHelper::uiDirector;
  return director ? FindByTypeName(director->panels, typeName) : nullptr;
}

void GameController::ShowRatePanel() {
  // A video on screen is not covered by a popup: the panel waits for it to close.
  if (OrlecSdk::Sdk().IsVideoPlaying()) {
    // Asks again every VIDEO_CHECK_INTERVAL until the video ends. The wait needs a live game
    // controller to hold the delayed call; without one the request is dropped.
    if (GameController* game = StaticHelper::gameController)
      game->AfterRealSeconds(VIDEO_CHECK_INTERVAL, [] { ShowRatePanel(); });
    return;
  }
  // Shown on its own, so the panel behind it stays.
  UIDirector* director = StaticHelper::uiDirector;
  if (AndroidRate* rate = director ? director->GetPanel<AndroidRate>() : nullptr) rate->Show(true);
}

void GameController::EnterPanelIfBuilt(const std::string& typeName) {
  if (FindPanel(typeName)) EnterPanel(typeName);
}

void GameController::EnterPanel(const std::string& typeName) {
  if (UIDirector* director = StaticHelper::uiDirector) director->EnterPanel(typeName, true);
}

// Covers the mode where energy is not charged per attempt: the mark is cleared in Awake and when a
// screen follows a win, but not on a loss, so retries after a loss cost nothing more. In the other
// mode this does nothing and the level-loaded handler clears the mark.
void GameController::ResetEnergyConsumedUnlessPerAttempt() {
  EnergyController* energy = StaticHelper::energyController;
  if (energy && !OrlecConfigAccess::IsEnergyDecreasingOnLose()) energy->ResetEnergyConsumed();
}

void GameController::AfterRealSeconds(float delay, std::function<void()> action) {
  // The link to this object's lifetime is essential: the actions capture the controller, and one
  // left unlinked could run after it has been destroyed.
  engine::tween::DelayedCall(delay, std::move(action), true)->SetLink(lifetime());
}

void GameController::PlaySound(Effect sound) {
  Audio* audio = StaticHelper::audio;
  // The effect is a pointer to a member of Audio, so it is resolved only when played. With no
  // audio object or an empty slot, the call is silent.
  if (audio && audio->*sound) (audio->*sound)->Play();
}

SNIP_REGISTER_COMPONENT(GameController);

}  // namespace game
