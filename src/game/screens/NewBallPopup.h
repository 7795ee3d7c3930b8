#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

class BallVisual;
class BallVisualData;

// "NEW BALL!": the dialog the reward screens show over themselves once a ball is won, with the
// ball turning slowly in it. OK only closes it; the ball was already given and put on.
class NewBallPopup : public engine::Component {
 public:
  static constexpr float TURN_DEGREES_PER_SECOND = 30;

  engine::Ref<engine::RectTransform> popup;
  engine::Ref<engine::Button> okButton;
  engine::Ref<engine::RectTransform> ballParent;
  engine::Ref<BallVisual> ballVisual;
  std::shared_ptr<BallVisualData> data;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  void Show();
  void SetupVisual(std::shared_ptr<BallVisualData> skin);
  void OnOKButton();
};

}  // namespace game
