#include "game/play/TimeScaleController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Time.h"

namespace game {

void TimeScaleController::describe(engine::FieldVisitor& v) {
  v.field("timeScale", timeScale);
  v.field("slowMoScale", slowMoScale);
  v.field("slowMoButton", slowMoButton);
}

void TimeScaleController::Apply() { Set(slowMoScale); }
void TimeScaleController::Reset() { Set(timeScale); }

void TimeScaleController::Set(float scale) {
  engine::Time::timeScale = scale;
  engine::Time::fixedDeltaTime = BASE_FIXED_DELTA_TIME * scale;
}

SNIP_REGISTER_COMPONENT(TimeScaleController);

}  // namespace game
