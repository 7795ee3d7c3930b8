#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/EnumJson.h"

namespace engine {

class GameObject;

// The root of an interface. A root canvas covers the screen: its rectangle is the screen
// measured in canvas units, scaled from `referenceResolution` by the screen's width, its height
// or a blend of both (`matchWidthOrHeight` 0..1); with `Expand` by whichever scale is smaller,
// so the whole reference rectangle fits on any screen. World space below a root canvas is
// screen pixels with the origin at the bottom-left and y up. Canvases draw in `sortingOrder`.
class Canvas : public Component {
 public:
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
  Vector2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  int sortingOrder = 0;

  void describe(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Screen pixels per canvas unit.
  float scaleFactor() const { return scale_; }
  // Sizes the canvas to a screen of that many pixels.
  void Fit(int screenWidth, int screenHeight);
  bool isRootCanvas() const;
  // The outermost canvas above (or on) the object; nullptr when there is none.
  static Canvas* RootOf(const GameObject* object);

 private:
  float scale_ = 1;
};

SNIP_ENUM_JSON(Canvas::ScreenMatchMode,
               {Canvas::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
               {Canvas::ScreenMatchMode::Expand, "Expand"})

}  // namespace engine
