/*
 * Switches the game between a normal and a slow time scale, through Apply and Reset or from a held
 * key polled in Update. Both end in SetTimeScale, which writes engine-wide time values, so the
 * latest call wins.
 */
#include "game/play/TimeScaleController.h"

#include <cctype>

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/services/DebugValues.h"

namespace game {

void TimeScaleController::describe(engine::FieldVisitor& v) {
  v.field("timeScale", timeScale);
  v.field("slowMoScale", slowMoScale);
  v.field("slowMoButton", slowMoButton);
}

void TimeScaleController::Update() {
  const engine::Input* input = world().findService<engine::Input>();
  if (!input || slowMoButton.empty() || !DebugValues::DevToolsAvailable()) return;
  // Only the first character counts. The cast is needed because tolower is undefined for negative
  // char values.
  const engine::KeyCode key = std::tolower(static_cast<unsigned char>(slowMoButton.front()));
  if (input->GetKeyDown(key)) Apply();
  if (input->GetKeyUp(key)) Reset();
}

void TimeScaleController::Apply() { SetTimeScale(slowMoScale); }
void TimeScaleController::Reset() { SetTimeScale(timeScale); }

void TimeScaleController::SetTimeScale(float scale) {
  engine::Time::timeScale = scale;
  // At scale 0.2 the step is 0.004 game seconds, which take 0.02 real seconds to pass.
  engine::Time::fixedDeltaTime = BASE_FIXED_DELTA_TIME * scale;
}

SNIP_REGISTER_COMPONENT(TimeScaleController);

}  // namespace game
