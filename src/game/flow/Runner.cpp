/*
 * Prepares the game scene in a fixed order: the static registry, then the saved data's initial
 * states, then input and unlocks.
 */
#include "game/flow/Runner.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "game/unlocks/UnlockController.h"

namespace game {

SNIP_REGISTER_COMPONENT(Runner);

void Runner::describe(engine::FieldVisitor& v) { v.field("disableMultitouch", disableMultitouch); }

void Runner::Awake() {
  StaticHelper::Init();
  PersistentData::LoadInitialStates();
  if (disableMultitouch) world().service<engine::Input>().setMultiTouchEnabled(false);
  // The controller is read from StaticHelper, so this has to follow StaticHelper::Init; without
  // one the step is skipped.
  if (UnlockController* unlocks = StaticHelper::unlockController) unlocks->Init();
}

void Runner::Start() { engine::Time::targetFrameRate = 60; }

}  // namespace game
