/*
 * Hands the debug switches to a field visitor, each under the name that identifies its value.
 */
#include "game/services/DebugValues.h"

#include "engine/scene/FieldVisitor.h"

namespace game {

void DebugValues::describe(engine::FieldVisitor& v) {
  v.field("devCustomize", devCustomize);
  v.field("noFinishChecks", noFinishChecks);
  v.field("useMainListIndex", useMainListIndex);
  v.field("alwaysSpawnKeys", alwaysSpawnKeys);
  v.field("selectedCanIterator", selectedCanIterator);
}

}  // namespace game
