#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// The root of an interface. A root canvas covers the screen: its rectangle is the screen
// measured in canvas units, scaled from `referenceResolution` by the screen's width, its height
// or a blend of both (`matchWidthOrHeight` 0..1). World space below a root canvas is screen
// pixels with the origin at the bottom-left and y up. Canvases draw in `sortingOrder`.
class Canvas : public Component {
 public:
  Vector2 referenceResolution{1080, 1920};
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

}  // namespace engine
