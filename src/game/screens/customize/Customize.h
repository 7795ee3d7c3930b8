#pragma once
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/customize/CustomizeBubbleController.h"
#include "game/screens/customize/CustomizeInfo.h"
#include "game/screens/customize/CustomizePage.h"
#include "game/screens/customize/FloatingErrorText.h"
#include "game/ui/UIPagedScroll.h"
#include "game/ui/UIPanel.h"
#include "game/unlocks/BallVisual.h"

namespace game {

// The screen on which the player browses the ball skins page by page, wears an owned one and
// buys a random locked skin of a gem page, which the page's roulette then lands on.
class Customize : public UIPanel {
 public:
  enum class ButtonErrorType { NOT_ENOUGH_GEMS = 0 };
  // The preview shows a bought skin once its cell has popped.
  static constexpr float PREVIEW_DELAY = 0.675f;

  engine::Ref<CustomizePage> pCustomizePage;
  engine::Ref<FloatingErrorText> pFloatingErrorText;
  engine::Ref<UIPagedScroll> scroll;
  engine::Ref<engine::RectTransform> pageParent;
  engine::Ref<CustomizeBubbleController> customizeBubbleController;
  engine::Ref<BallVisual> previewVisual;
  engine::Ref<CustomizeInfo> info;
  engine::Ref<engine::GameObject> inputBlock;
  engine::Ref<engine::RectTransform> preview;
  engine::Ref<engine::RectTransform> container;
  engine::Ref<engine::CanvasGroup> bubbles;
  engine::Ref<engine::Button> closeButton;
  float containerHiddenY = -1400;
  float containerShownY = 0;
  float previewHiddenY = 900;
  float previewShownY = 0;
  bool delayNextPreview = false;
  std::vector<engine::Ref<CustomizePage>> pages;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void OnSetup() override;
  void Show(bool withAnimation) override;
  void ShowAnimation(bool withAnimation) override;
  void HideAnimation(bool withAnimation) override;

  void UpdateData();
  void ShowInfoForCurrentPage();
  void UpdateInfoForCurrentPage();
  void ButtonError(ButtonErrorType error);
  void UnlockController_OnDataChanged();
  void OnScrollFinished();
  void OnCloseButton();
  void OnReloadButton();
  void Info_OnClickUnlockGems();

 private:
  // The page view shown, when the scroller's page is one.
  CustomizePage* CurrentPage() const;
  void ApplyWornSkinToPreview();
  engine::Event<>::Token dataChangedToken_ = 0;
};

}  // namespace game
