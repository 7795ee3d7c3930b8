/*
 * Paints a picture as stacked polygons, or hands it to the vector icons when the sprite names one.
 * A shape is laid down back to front as shadow, outline, body and gloss. Except for the gloss,
 * each layer goes the same way: Outline builds the path in local units, ApplyFill cuts it to the
 * fill amount, and the points are then transformed to world space. Group alpha is multiplied into
 * each layer's colour, so the whole stack fades together.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePath.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/VectorIcons.h"

namespace engine {

SNIP_REGISTER_COMPONENT(Image);

void Image::describe(FieldVisitor& v) {
  Graphic::describe(v);
  v.field("sprite", sprite);
  v.field("spriteColor", spriteColor);
  v.field("imageType", type);  // "type" names the component in prefabs
  v.field("cornerRadius", cornerRadius);
  v.field("fillMethod", fillMethod);
  v.field("fillOrigin", fillOrigin);
  v.field("fillAmount", fillAmount);
  v.field("fillClockwise", fillClockwise);
  v.field("preserveAspect", preserveAspect);
  v.field("shadowColor", shadowColor);
  v.field("shadowOffset", shadowOffset);
  v.field("outlineColor", outlineColor);
  v.field("outlineWidth", outlineWidth);
  v.field("gradient", gradient);
  v.field("gloss", gloss);
}

bool Image::isIcon() const { return VectorIcons::Has(sprite); }

// Icons and aspect-preserving pictures get the largest centred square: a 200 by 100 rectangle
// gives a 100 by 100 one, moved in 50 from the left and right.
Rect Image::DrawRect() const {
  Rect r = rectTransform()->rect();
  if (!(preserveAspect || isIcon()) || r.width == r.height) return r;
  float side = std::min(r.width, r.height);
  Vector2 c = r.center();
  return {c.x - side * 0.5f, c.y - side * 0.5f, side, side};
}

// Grows the base rectangle by `grow` on each side before tracing it. The "rounded" radius grows by
// the same amount, which keeps the outline's corners concentric with the body's. A sprite name not
// matched here gets square corners.
std::vector<Vector2> Image::Outline(const Rect& base, float grow, float pixelsPerUnit) const {
  Rect r{base.x - grow, base.y - grow, base.width + 2 * grow, base.height + 2 * grow};
  if (sprite == "circle") return ShapePath::Ellipse(r, pixelsPerUnit);
  if (sprite == "pill")
    return ShapePath::RoundedRect(r, std::min(r.width, r.height) * 0.5f, pixelsPerUnit);
  if (sprite == "rounded") return ShapePath::RoundedRect(r, cornerRadius + grow, pixelsPerUnit);
  return ShapePath::RoundedRect(r, 0, pixelsPerUnit);
}

// Cuts the shape to the filled part and sets `center` to the point the polygon is painted around.
// `r` is the rectangle before growing, so an outline is cut at the same edge as the body. An
// amount of zero returns no points, which callers must check before painting.
std::vector<Vector2> Image::ApplyFill(const std::vector<Vector2>& shape, const Rect& r,
                                      Vector2& center) const {
  center = r.center();
  if (type != Type::Filled) return shape;
  float amount = Mathf::Clamp01(fillAmount);
  if (amount >= 1) return shape;
  if (amount <= 0) return {};
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      bool fromRight = fillOrigin == 1;
      // With x = -50, width 100 and amount 0.25 the edge is -25 from the left or 25 from the
      // right. The right-hand case keeps x >= 25, written as -x <= -25 to suit the half-plane
      // form.
      float edge = fromRight ? r.xMax() - r.width * amount : r.x + r.width * amount;
      auto out = fromRight ? ShapePath::ClipHalfPlane(shape, {-1, 0}, -edge)
                           : ShapePath::ClipHalfPlane(shape, {1, 0}, edge);
      // The rectangle's centre may lie outside the part that is left, so the piece's own centroid
      // replaces it.
      center = ShapePath::Centroid(out);
      return out;
    }
    case FillMethod::Vertical: {
      bool fromTop = fillOrigin == 1;
      float edge = fromTop ? r.yMax() - r.height * amount : r.y + r.height * amount;
      auto out = fromTop ? ShapePath::ClipHalfPlane(shape, {0, -1}, -edge)
                         : ShapePath::ClipHalfPlane(shape, {0, 1}, edge);
      center = ShapePath::Centroid(out);
      return out;
    }
    case FillMethod::Radial360: {
      const float origins[4] = {270, 0, 90, 180};
      // Start angles in degrees, indexed by origin, with 0 pointing right and 90 up. An origin
      // outside 0..3 is clamped to the nearest entry.
      float start = origins[std::clamp(fillOrigin, 0, 3)];
      float sweep = 360.f * amount;
      // The slice spans upward from its start angle, so a clockwise fill begins at the far end: a
      // quarter from the top (90) starts at 0 and covers 0 to 90.
      return ShapePath::RadialSlice(shape, center, fillClockwise ? start - sweep : start, sweep);
    }
  }
  return shape;
}

void Image::Paint(UIPainter& painter, const PaintContext& context) {
  Rect r = DrawRect();
  if (r.width <= 0 || r.height <= 0) return;
  if (isIcon())
    PaintIcon(painter, context, r);
  else
    PaintShape(painter, context, r);
}

void Image::PaintShape(UIPainter& painter, const PaintContext& context, const Rect& r) {
  const Transform* t = transform();
  Vector3 scale = t->lossyScale();
  // The larger axis scale sets the curve detail, so a stretched shape is smooth along its longer
  // direction too. A graphic scaled to almost nothing is not drawn.
  float pixelsPerUnit = std::max(std::fabs(scale.x), std::fabs(scale.y));
  if (pixelsPerUnit <= 1e-4f) return;
  auto toWorld = [t](std::vector<Vector2> points) {
    for (Vector2& p : points) p = t->TransformPoint(p);
    return points;
  };
  auto layer = [&](const Rect& rect, float grow, Color c) {
    if (c.a <= 0) return;
    Vector2 center;
    std::vector<Vector2> shape = ApplyFill(Outline(rect, grow, pixelsPerUnit), rect, center);
    if (shape.size() < 3) return;
    painter.FillPolygon(toWorld(shape), t->TransformPoint(center), c);
  };
  float alpha = context.alpha;
  Color shadow = shadowColor;
  shadow.a *= alpha;
  Rect shadowRect{r.x + shadowOffset.x, r.y + shadowOffset.y, r.width, r.height};
  // Grown by the outline width so that the shadow matches the outlined silhouette, not just the
  // body.
  layer(shadowRect, outlineWidth, shadow);
  Color outline = outlineColor;
  outline.a *= alpha;
  // This is a full shape rather than a ring; the body painted next covers its middle, so a
  // translucent body lets the outline colour show through.
  if (outlineWidth > 0) layer(r, outlineWidth, outline);

  Color base = DrawColor(context) * spriteColor;
  if (base.a > 0) {
    Vector2 center;
    std::vector<Vector2> shape = ApplyFill(Outline(r, 0, pixelsPerUnit), r, center);
    if (shape.size() >= 3) {
      auto shadeAt = [&](Vector2 p) {
        // Height is measured against the whole rectangle, so a partly filled picture keeps the
        // tones it has when full. With gradient 0.5 the top goes 30% toward white and the bottom
        // 12.5% toward black.
        float k = r.height > 0 ? (p.y - r.y) / r.height : 0.5f;
        Color top = Color::Lerp(base, Color::white(), gradient * 0.6f);
        Color bottom = Color::Lerp(base, Color::black(), gradient * 0.25f);
        Color c = Color::Lerp(bottom, top, Mathf::Clamp01(k));
        return c.WithAlpha(base.a);
      };
      std::vector<Color> colors;
      colors.reserve(shape.size());
      for (const Vector2& p : shape) colors.push_back(shadeAt(p));
      painter.FillPolygon(toWorld(shape), colors, t->TransformPoint(center), shadeAt(center));
    }
  }
  // The band is not passed through ApplyFill, so a Filled picture goes without it; otherwise the
  // gloss would cover the part that is cut away.
  if (gloss > 0 && type != Type::Filled) {
    float inset = std::min(r.width, r.height) * 0.08f;
    // For a 200 by 100 rectangle the inset is 8, and the band runs from 52 to 94.4 above the
    // bottom, leaving 5.6 free at the top.
    Rect band{r.x + inset, r.y + r.height * 0.52f, r.width - 2 * inset,
              r.height * 0.48f - inset * 0.7f};
    float radius = sprite == "rounded" ? std::max(0.f, cornerRadius - inset)
                                       : std::min(band.width, band.height) * 0.5f;
    if (sprite.empty()) radius = 0;
    if (band.width > 0 && band.height > 0) {
      std::vector<Vector2> shape = sprite == "circle"
                                       ? ShapePath::Ellipse(band, pixelsPerUnit)
                                       : ShapePath::RoundedRect(band, radius, pixelsPerUnit);
      painter.FillPolygon(toWorld(shape), t->TransformPoint(band.center()),
                          Color(1, 1, 1, gloss * base.a));
    }
  }
}

void Image::PaintIcon(UIPainter& painter, const PaintContext& context, const Rect& r) {
  const Transform* t = transform();
  Vector2 c = r.center();
  // DrawRect returns a square for icons, so half the width scales both axes of the unit box.
  float half = r.width * 0.5f;
  if (shadowColor.a > 0) {
    Color shadow = shadowColor;
    shadow.a *= context.alpha;
    Vector2 offset = shadowOffset;
    VectorIcons::Draw(
        painter, sprite,
        [&](Vector2 p) { return Vector2(t->TransformPoint(c + offset + p * half)); }, shadow);
  }
  Color base = DrawColor(context) * spriteColor;
  if (base.a <= 0) return;
  VectorIcons::Draw(
      painter, sprite, [&](Vector2 p) { return Vector2(t->TransformPoint(c + p * half)); }, base);
}

// A circle is tested in local space, scaled so that its ellipse becomes the unit circle. In a
// centred 200 by 100 rectangle the point (60, 40) becomes (0.6, 0.8), right on the rim.
bool Image::HitTest(Vector2 worldPoint) const {
  if (sprite != "circle") return Graphic::HitTest(worldPoint);
  Vector2 local = transform()->InverseTransformPoint(worldPoint);
  Rect r = rectTransform()->rect();
  // Must come before the divisions by half the width and height.
  if (r.width <= 0 || r.height <= 0) return false;
  Vector2 d{(local.x - r.center().x) / (r.width * 0.5f),
            (local.y - r.center().y) / (r.height * 0.5f)};
  return d.sqrMagnitude() <= 1;
}

}  // namespace engine
