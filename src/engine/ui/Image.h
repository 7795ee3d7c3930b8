#pragma once
#include <string>
#include <vector>

#include "engine/ui/EnumJson.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

// A procedural picture in a layout rectangle. `sprite` names what is drawn: "" (a plain
// rectangle), "rounded" (corners of `cornerRadius` that keep their size however the rectangle
// stretches), "pill", "circle", or an icon of the vector set. The bold look comes from an
// optional drop shadow, an outline, a vertical gradient and a gloss band. The picture's own
// colour (`spriteColor`) is tinted by `color`, as a texture would be.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::string sprite;
  Color spriteColor = Color::white();  // the picture's own colour, tinted by `color`
  Type type = Type::Simple;
  float cornerRadius = 24;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin =
      0;  // Horizontal: left, right. Vertical: bottom, top. Radial: bottom, right, top, left.
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  Color shadowColor = Color::clear();
  Vector2 shadowOffset{0, -10};
  Color outlineColor = Color::clear();
  float outlineWidth = 0;
  float gradient = 0;  // how much lighter the top is than the bottom, 0..1
  float gloss = 0;     // alpha of the highlight band on the upper half

  void describe(FieldVisitor& v) override;
  void Paint(UIPainter& painter, const PaintContext& context) override;
  bool HitTest(Vector2 worldPoint) const override;

  bool isIcon() const;

 private:
  Rect DrawRect() const;
  std::vector<Vector2> Outline(const Rect& r, float grow, float pixelsPerUnit) const;
  std::vector<Vector2> ApplyFill(const std::vector<Vector2>& shape, const Rect& r,
                                 Vector2& center) const;
  void PaintShape(UIPainter& painter, const PaintContext& context, const Rect& r);
  void PaintIcon(UIPainter& painter, const PaintContext& context, const Rect& r);
};

SNIP_ENUM_JSON(Image::Type, {Image::Type::Simple, "Simple"}, {Image::Type::Sliced, "Sliced"},
               {Image::Type::Filled, "Filled"})
SNIP_ENUM_JSON(Image::FillMethod, {Image::FillMethod::Horizontal, "Horizontal"},
               {Image::FillMethod::Vertical, "Vertical"},
               {Image::FillMethod::Radial360, "Radial360"})

}  // namespace engine
