/*
 * Awake fills the shared controller pointers and then loads the initial saved states; Start sets
 * the target of 60 frames per second.
 */
#include "game/core/Runner.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Time.h"
#include "game/core/PersistentData.h"
#include "game/core/StaticHelper.h"

namespace game {

SNIP_REGISTER_COMPONENT(Runner);

void Runner::describe(engine::FieldVisitor& v) { v.field("disableMultitouch", disableMultitouch); }

void Runner::Awake() {
  StaticHelper::Init();
  PersistentData::LoadInitialStates();
}

void Runner::Start() { engine::Time::targetFrameRate = 60; }

}  // namespace game
