/*
 * Counts down in Update and writes the remaining share of the time into an image's fill amount.
 * InitTimer starts or restarts the run, also out of a pause.
 */
#include "game/ui/UIImageTimer.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace game {

SNIP_REGISTER_COMPONENT(UIImageTimer);

void UIImageTimer::describe(engine::FieldVisitor& v) { v.field("img", img); }

void UIImageTimer::Awake() {
  if (!img) img = GetComponent<engine::Image>();
}

void UIImageTimer::InitTimer(float seconds) {
  updating = true;
  paused = false;
  totalTime = time = seconds;
  UpdateImage();
}

void UIImageTimer::Update() {
  if (!updating || paused) return;
  time -= engine::Time::deltaTime;
  UpdateImage();
  if (time <= 0) {
    // Cleared before the event, so a listener can call InitTimer to start the next run.
    updating = false;
    OnTimerUp();
  }
}

void UIImageTimer::UpdateImage() {
  // 3 of 12 seconds left gives 0.25; a total of 0 would divide by zero.
  if (img && totalTime > 0) img->fillAmount = time / totalTime;
}

}  // namespace game
