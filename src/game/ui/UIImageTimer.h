#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// A countdown shown as an image's fill amount, from full to empty.
class UIImageTimer : public engine::Component {
 public:
  engine::Event<> OnTimerUp;
  engine::Ref<engine::Image> img;  // its own image when not authored
  float totalTime = 0;
  float time = 0;
  bool updating = false;
  bool paused = false;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  void InitTimer(float seconds);
  void UpdateImage();
  void Pause() { paused = true; }
  void Resume() { paused = false; }
};

}  // namespace game
