#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class RectTransform;
class UIPainter;
class TextTextureCache;

// What a graphic needs while it is drawn.
struct PaintContext {
  float alpha = 1;        // the canvas groups above it, multiplied
  float canvasScale = 1;  // screen pixels per canvas unit
  TextTextureCache* text = nullptr;
};

// Something drawn in a layout rectangle: a colour, a style and whether it takes pointer input.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  void describe(FieldVisitor& v) override;
  void Awake() override;

  RectTransform* rectTransform() const;
  const std::string& style() const { return style_; }
  // Applies the style's values and remembers its name; throws as UIStyle::Apply does, keeping
  // the old name.
  void setStyle(const std::string& name);

  // Draws the graphic; the rectangles above it are already synced.
  virtual void Paint(UIPainter& painter, const PaintContext& context) = 0;
  // True when a world point (screen pixels, y up) lies on the graphic.
  virtual bool HitTest(Vector2 worldPoint) const;

  // A multiplier set by selectables for their pressed and disabled states.
  Color stateTint() const { return stateTint_; }
  void setStateTint(Color tint) { stateTint_ = tint; }
  // color * state tint * group alpha.
  Color DrawColor(const PaintContext& context) const;

 private:
  std::string style_;
  Color stateTint_ = Color::white();
};

}  // namespace engine
