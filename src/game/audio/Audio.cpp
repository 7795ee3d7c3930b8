/*
 * Exposes the bank's sound effects as named fields and, at Start, connects the saved music and
 * sound switches to the audio manager. Start works in a fixed order: drop the old handlers, add
 * new ones for the current manager, then load the saved states.
 */
#include "game/audio/Audio.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "game/audio/AudioManager.h"
#include "game/services/PersistentData.h"

namespace game {

SNIP_REGISTER_COMPONENT(Audio);

// Each key is the name under which authored data stores the effect, so renaming one here also
// means renaming it in that data. The values pass through the conversions in SoundEffectJson,
// where null stands for no effect.
void Audio::describe(engine::FieldVisitor& v) {
  v.field("uiClick", uiClick);
  v.field("levelComplete", levelComplete);
  v.field("gameWinUI", gameWinUI);
  v.field("gameOver", gameOver);
  v.field("chestAppear", chestAppear);
  v.field("chestOpen", chestOpen);
  v.field("canOpenProgress", canOpenProgress);
  v.field("canOpenComplete", canOpenComplete);
  v.field("gemAppear", gemAppear);
  v.field("gemCounter", gemCounter);
  v.field("energyCounter", energyCounter);
  v.field("energyAppear", energyAppear);
  v.field("energyPopupOpen", energyPopupOpen);
  v.field("rareChanceProgress", rareChanceProgress);
  v.field("rareChanceFull", rareChanceFull);
  v.field("attachRope", attachRope);
  v.field("bombExplosion", bombExplosion);
  v.field("canonShot", canonShot);
  v.field("canonLoad", canonLoad);
  v.field("cutActual", cutActual);
  v.field("cutOnTap", cutOnTap);
  v.field("cutChain", cutChain);
  v.field("springBouncer", springBouncer);
  v.field("balloonPop", balloonPop);
  v.field("magnetActivate", magnetActivate);
  v.field("magnetDeactivate", magnetDeactivate);
  v.field("ballCanHi", ballCanHi);
  v.field("ballCanMid", ballCanMid);
  v.field("ballCanLo", ballCanLo);
  v.field("ballPlatformHi", ballPlatformHi);
  v.field("ballPlatformMid", ballPlatformMid);
  v.field("ballPlatformLo", ballPlatformLo);
  v.field("canAllHi", canAllHi);
  v.field("canAllMid", canAllMid);
  v.field("canAllLo", canAllLo);
  v.field("canCrush", canCrush);
  v.field("chestKeyCollect", chestKeyCollect);
  v.field("chestKeyCounter", chestKeyCounter);
  v.field("chestOpenGems", chestOpenGems);
  v.field("chestOpenBall", chestOpenBall);
  v.field("chestRoomOpen", chestRoomOpen);
  v.field("chestRoomKeyAppear", chestRoomKeyAppear);
  v.field("chestLocked", chestLocked);
  v.field("newBallPopup", newBallPopup);
  v.field("customizeLocked", customizeLocked);
  v.field("customizeSelect", customizeSelect);
  v.field("customizeRandomBleep", customizeRandomBleep);
  v.field("customizeUnlock", customizeUnlock);
  v.field("objectLaunch", objectLaunch);
}

void Audio::Start() {
  // Handlers left by an earlier scene belong to destroyed objects.
  PersistentData::ClearStateChangedReferences();
  // The handlers capture this reference by value and test it again on every call, because they
  // stay registered in PersistentData and may outlive the manager.
  engine::Ref<AudioManager> manager = AudioManager::Instance();
  if (manager) {
    PersistentData::OnMusicStateChanged.Add([manager](bool on) {
      if (manager) manager->OnMusicStateChanged(on);
    });
    PersistentData::OnSoundStateChanged.Add([manager](bool on) {
      if (manager) manager->OnSoundStateChanged(on);
    });
  }
  // Comes after the handlers are added, since states announced earlier would find no listener. It
  // runs even when there is no manager.
  PersistentData::LoadInitialStates();
}

}  // namespace game
