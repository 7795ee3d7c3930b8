#pragma once
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class LevelController;

// The hint overlay of early levels: fades in after a while without input, or with the main
// menu on the first level, and fades out at the next input.
class TutorialController : public engine::Component {
 public:
  static constexpr float FADE_DURATION = 0.2f;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::GameObject> animator;
  float noInputTimer = 0;
  bool counting = true;
  float showDelay = 2;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Show();
  void Hide();
  void OnPlayerInput();

 private:
  void OnLevelLoaded();

  engine::Ref<LevelController> levels_;
  engine::Event<>::Token loadedToken_ = 0;
};

}  // namespace game
