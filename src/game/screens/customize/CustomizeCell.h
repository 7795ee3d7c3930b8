#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EnumJson.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/unlocks/BallVisual.h"
#include "game/unlocks/VisualData.h"

namespace game {

// One skin of a customize page: a small spinning ball in the skin and one of four decorations.
// Tapping it wears the skin, closes the screen when the skin is worn already, or reports that
// the skin is locked.
class CustomizeCell : public engine::Component {
 public:
  enum class State : int32_t { DEFAULT = 0, SELECTED = 1, LOCKED = 2, HIGHLIGHTED = 3 };
  static constexpr float SPIN_DEGREES_PER_SECOND = 15;
  // The pop-and-blink of a newly owned cell, in seconds.
  static constexpr float UNLOCK_ANIMATION_DURATION = 1.325f;

  std::shared_ptr<VisualData> data;
  State state = State::DEFAULT;
  bool locked = false;
  bool selected = false;
  bool recentlyUnlocked = false;
  engine::Ref<BallVisual> pBall;
  engine::Ref<engine::RectTransform> ballParent;
  engine::Ref<engine::CanvasGroup> sLocked;
  engine::Ref<engine::CanvasGroup> sSelected;
  engine::Ref<engine::CanvasGroup> sDefault;
  engine::Ref<engine::CanvasGroup> sHighlighted;
  engine::Ref<engine::Image> selectedBg;
  engine::Color selectedBgColorDefault = engine::Color::white();
  engine::Color selectedBgColorNoBlink = engine::Color::white();
  engine::Ref<engine::Button> button;
  engine::Ref<BallVisual> display;
  float rotationX = 0;
  float rotationY = 0;
  float rotationZ = 0;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  void SetData(std::shared_ptr<VisualData> skin);
  void SetState(State s);
  void InitVisual();
  void PlayUnlockAnimation();
  void OnClick();
  bool IsUnlocked() const { return !locked; }
  bool IsSelected() const { return selected; }

 private:
  void CreateDisplay();
  bool LockedAxis() const;
  // The display ball's size at rest, from its template.
  engine::Vector3 displayScale_ = engine::Vector3::one();
};

SNIP_ENUM_JSON(CustomizeCell::State, {CustomizeCell::State::DEFAULT, "DEFAULT"},
               {CustomizeCell::State::SELECTED, "SELECTED"},
               {CustomizeCell::State::LOCKED, "LOCKED"},
               {CustomizeCell::State::HIGHLIGHTED, "HIGHLIGHTED"})

}  // namespace game
