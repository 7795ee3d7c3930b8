#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIPanel.h"

namespace game {

// Asks for a star rating and sends the player to the store page. Shown with its own Show on
// top of the current panel. The star and button pictures are style names (the sprite with its
// own colours).
class AndroidRate : public UIPanel {
 public:
  engine::Ref<engine::RectTransform> popup;
  engine::Ref<engine::Image> underlay;
  std::string starFull;
  std::string starEmpty;
  engine::Ref<engine::Button> rateButton;
  engine::Ref<engine::Button> closeButton;
  std::string buttonEnabled;
  int starsSelected = 0;
  engine::Color emptyStarColor = engine::Color::white();
  engine::Color underlayColor = engine::Color::black();

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnSetup() override;
  void ShowAnimation(bool withAnimation) override;
  void HideAnimation(bool withAnimation) override;

  void OnStarClicked(engine::Transform* star);
  void EnableRateButton();
  void OnRateButton();
  void OnCloseButton();
};

}  // namespace game
