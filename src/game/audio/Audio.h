/*
 * Holds the game's sound effects as plain public members, so that code can pick one by pointer to
 * member, as SceneSound::Play does. The describe method ties each member to its key in the
 * authored data, and Start links the player's switches to the audio manager. The conversions for
 * the effect pointers come from SoundEffectJson.h, which is included here so that they are visible
 * wherever the bank is.
 */
#pragma once
// The sound bank: one sound effect per sound of the game, authored as asset names. Before its
// first frame it hands the saved sound and music switches to the audio manager.
#include <memory>

#include "engine/scene/Component.h"
#include "game/audio/SoundEffect.h"
#include "game/audio/SoundEffectJson.h"

namespace game {

class Audio : public engine::Component {
 public:
  // A pointer is null when the data gives null or leaves the effect unset, so callers test it
  // before playing. The pointers are shared: the bank keeps its effects alive, but others may hold
  // the same ones.
  std::shared_ptr<SoundEffect> uiClick;
  std::shared_ptr<SoundEffect> levelComplete;
  std::shared_ptr<SoundEffect> gameWinUI;
  std::shared_ptr<SoundEffect> gameOver;
  std::shared_ptr<SoundEffect> chestAppear;
  std::shared_ptr<SoundEffect> chestOpen;
  std::shared_ptr<SoundEffect> canOpenProgress;
  std::shared_ptr<SoundEffect> canOpenComplete;
  std::shared_ptr<SoundEffect> gemAppear;
  std::shared_ptr<SoundEffect> gemCounter;
  std::shared_ptr<SoundEffect> energyCounter;
  std::shared_ptr<SoundEffect> energyAppear;
  std::shared_ptr<SoundEffect> energyPopupOpen;
  std::shared_ptr<SoundEffect> rareChanceProgress;
  std::shared_ptr<SoundEffect> rareChanceFull;
  std::shared_ptr<SoundEffect> attachRope;
  std::shared_ptr<SoundEffect> bombExplosion;
  std::shared_ptr<SoundEffect> canonShot;
  std::shared_ptr<SoundEffect> canonLoad;
  std::shared_ptr<SoundEffect> cutActual;
  std::shared_ptr<SoundEffect> cutOnTap;
  std::shared_ptr<SoundEffect> cutChain;
  std::shared_ptr<SoundEffect> springBouncer;
  std::shared_ptr<SoundEffect> balloonPop;
  std::shared_ptr<SoundEffect> magnetActivate;
  std::shared_ptr<SoundEffect> magnetDeactivate;
  std::shared_ptr<SoundEffect> ballCanHi;
  std::shared_ptr<SoundEffect> ballCanMid;
  std::shared_ptr<SoundEffect> ballCanLo;
  std::shared_ptr<SoundEffect> ballPlatformHi;
  std::shared_ptr<SoundEffect> ballPlatformMid;
  std::shared_ptr<SoundEffect> ballPlatformLo;
  std::shared_ptr<SoundEffect> canAllHi;
  std::shared_ptr<SoundEffect> canAllMid;
  std::shared_ptr<SoundEffect> canAllLo;
  std::shared_ptr<SoundEffect> canCrush;
  std::shared_ptr<SoundEffect> chestKeyCollect;
  std::shared_ptr<SoundEffect> chestKeyCounter;
  std::shared_ptr<SoundEffect> chestOpenGems;
  std::shared_ptr<SoundEffect> chestOpenBall;
  std::shared_ptr<SoundEffect> chestRoomOpen;
  std::shared_ptr<SoundEffect> chestRoomKeyAppear;
  std::shared_ptr<SoundEffect> chestLocked;
  std::shared_ptr<SoundEffect> newBallPopup;
  std::shared_ptr<SoundEffect> customizeLocked;
  std::shared_ptr<SoundEffect> customizeSelect;
  std::shared_ptr<SoundEffect> customizeRandomBleep;
  std::shared_ptr<SoundEffect> customizeUnlock;
  std::shared_ptr<SoundEffect> objectLaunch;

  // Every effect above has a line in describe; a new member needs one too, or it is not filled
  // from the data.
  void describe(engine::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace game
