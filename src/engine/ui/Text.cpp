/*
 * Lays out a label in pixels and paints it as textured quads in world space. Layout is the cached
 * entry point: it picks the font size, by search when best fit is on, and has LayoutAt build the
 * lines. Paint takes that result, fetches a texture for each segment and draws shadow, outline and
 * fill. Layout widths and heights are in pixels, so they are divided by the canvas scale wherever
 * canvas units are needed.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextTextureCache.h"
#include "engine/ui/UIPainter.h"

namespace engine {

SNIP_REGISTER_COMPONENT(Text);

void Text::describe(FieldVisitor& v) {
  Graphic::describe(v);
  v.field("text", text);
  v.field("font", font);
  v.field("fontSize", fontSize);
  v.field("alignment", alignment);
  v.field("wrap", wrap);
  v.field("lineSpacing", lineSpacing);
  v.field("bestFit", bestFit);
  v.field("minSize", minSize);
  v.field("maxSize", maxSize);
  v.field("richText", richText);
  v.field("outlineColor", outlineColor);
  v.field("outlineWidth", outlineWidth);
  v.field("shadowColor", shadowColor);
  v.field("shadowOffset", shadowOffset);
}

float Text::CanvasScale() const {
  Canvas* canvas = Canvas::RootOf(gameObject());
  return canvas ? canvas->scaleFactor() : 1.f;
}

TextLayout Text::LayoutAt(float size, float scale, float widthPixels, int& pixelSize) const {
  // Canvas units become whole pixels, at least 1: size 48 at scale 1.5 gives 72.
  pixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
  std::vector<TextRun> runs =
      richText ? RichText::Parse(text) : std::vector<TextRun>{{RichText::Strip(text), {}}};
  // A width of 0 asks for unwrapped lines, which preferredWidth relies on as well.
  return TextLayout::Build(runs, FontLibrary::Get(font, pixelSize),
                           FontLibrary::Fallback(pixelSize), wrap ? widthPixels : 0, lineSpacing);
}

const Text::Cache& Text::Layout(float scale) const {
  Vector2 size = rectTransform() ? rectTransform()->size() : Vector2{};
  Cache& c = cache_;
  // Each input of the layout must be compared here and copied below, or a change to it would leave
  // a stale layout. Colours, alignment, outline and shadow are absent because Paint applies them
  // afterwards.
  if (c.text == text && c.font == font && c.fontSize == fontSize && c.width == size.x &&
      c.height == size.y && c.scale == scale && c.lineSpacing == lineSpacing && c.wrap == wrap &&
      c.bestFit == bestFit && c.minSize == minSize && c.maxSize == maxSize &&
      c.richText == richText)
    return c;
  c.text = text;
  c.font = font;
  c.fontSize = fontSize;
  c.width = size.x;
  c.height = size.y;
  c.scale = scale;
  c.lineSpacing = lineSpacing;
  c.wrap = wrap;
  c.bestFit = bestFit;
  c.minSize = minSize;
  c.maxSize = maxSize;
  c.richText = richText;
  const float widthPixels = size.x * scale, heightPixels = size.y * scale;
  if (!bestFit) {
    c.resolvedSize = fontSize;
    c.layout = LayoutAt(fontSize, scale, widthPixels, c.pixelSize);
    return c;
  }
  // Half a pixel of slack keeps rounding from rejecting a size that just fits.
  auto fits = [&](const TextLayout& l) {
    return l.height() <= heightPixels + 0.5f && l.width() <= widthPixels + 0.5f;
  };
  int lo = static_cast<int>(std::ceil(std::max(1.f, minSize)));
  int hi = std::max(lo, static_cast<int>(std::floor(maxSize)));
  // If no size fits, the smallest one is used and the text overflows.
  int best = lo;
  // Binary search over whole sizes, assuming that a size above one that fails fails too. From 10
  // to 60 it tries 35 first, then 48 if that fits or 22 if it doesn't.
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int px = 0;
    if (fits(LayoutAt(static_cast<float>(mid), scale, widthPixels, px))) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  c.resolvedSize = static_cast<float>(best);
  // Built again because the last size tried need not be the best one.
  c.layout = LayoutAt(c.resolvedSize, scale, widthPixels, c.pixelSize);
  return c;
}

const TextLayout& Text::layout() const { return Layout(CanvasScale()).layout; }
float Text::resolvedFontSize() const { return Layout(CanvasScale()).resolvedSize; }

float Text::preferredWidth() const {
  float scale = CanvasScale();
  int px = 0;
  // Measures at the authored fontSize, ignoring best fit, and bypasses the cache so that the
  // wrapped layout stays in place. preferredHeight goes through the cache and so reflects best
  // fit.
  return LayoutAt(fontSize, scale, 0, px).width() / scale;
}

float Text::preferredHeight() const {
  float scale = CanvasScale();
  return Layout(scale).layout.height() / scale;
}

void Text::Paint(UIPainter& painter, const PaintContext& context) {
  if (text.empty() || !context.text || context.canvasScale <= 0) return;
  const float s = context.canvasScale;
  const Cache& c = Layout(s);
  TTF_Font* main = FontLibrary::Get(font, c.pixelSize);
  TTF_Font* fallback = FontLibrary::Fallback(c.pixelSize);
  if (!main) return;
  int outlinePixels = static_cast<int>(std::lround(outlineWidth * s));
  TTF_Font* mainOutline =
      outlinePixels > 0 ? FontLibrary::Get(font, c.pixelSize, outlinePixels) : nullptr;
  TTF_Font* fallbackOutline =
      outlinePixels > 0 ? FontLibrary::Fallback(c.pixelSize, outlinePixels) : nullptr;

  Rect r = rectTransform()->rect();
  const float widthPixels = r.width * s, heightPixels = r.height * s;
  float column = AnchorColumn(alignment);
  // The free height is shared out by the anchor row, and the result is measured downwards from the
  // top edge.
  float top = (heightPixels - c.layout.height()) * AnchorRow(alignment);
  const Transform* t = transform();
  // Takes pixels right and down from the rectangle's top-left and returns world corners, with y
  // turned upwards: at scale 2, yPixels of 10 lies 5 units below yMax. Corners run bottom-left,
  // top-left, top-right, bottom-right.
  auto quad = [&](float xPixels, float yPixels, int w, int h, Vector2 offset) {
    float x = r.x + xPixels / s + offset.x, y = r.yMax() - yPixels / s + offset.y;
    float wl = static_cast<float>(w) / s, hl = static_cast<float>(h) / s;
    return std::array<Vector2, 4>{Vector2(t->TransformPoint({x, y - hl, 0})),
                                  Vector2(t->TransformPoint({x, y, 0})),
                                  Vector2(t->TransformPoint({x + wl, y, 0})),
                                  Vector2(t->TransformPoint({x + wl, y - hl, 0}))};
  };
  Color shadow = shadowColor, outline = outlineColor;
  shadow.a *= context.alpha;
  outline.a *= context.alpha;
  Color base = DrawColor(context);

  for (size_t li = 0; li < c.layout.lines().size(); ++li) {
    const TextLayout::Line& line = c.layout.lines()[li];
    float left = (widthPixels - line.width) * column;
    float y = top + c.layout.lineHeight() * static_cast<float>(li);
    for (const TextLayout::Segment& seg : line.segments) {
      TTF_Font* face = seg.fallback ? fallback : main;
      TTF_Font* faceOutline = seg.fallback ? fallbackOutline : mainOutline;
      const auto* fill = context.text->Get(face, seg.text);
      if (!fill) continue;
      const auto* edge = faceOutline ? context.text->Get(faceOutline, seg.text) : nullptr;
      float x = left + seg.x;
      // With an outline, the shadow uses the outlined glyphs so that it matches the full
      // silhouette. That texture has a border of outlinePixels on each side, hence the shift left
      // and up to line it up with the fill.
      auto drawEdgeOrFill = [&](Color tint, Vector2 offset) {
        if (edge)
          painter.TexturedQuad(
              edge->texture.get(),
              quad(x - static_cast<float>(outlinePixels), y - static_cast<float>(outlinePixels),
                   edge->width, edge->height, offset),
              tint);
        else
          painter.TexturedQuad(fill->texture.get(), quad(x, y, fill->width, fill->height, offset),
                               tint);
      };
      // Shadow, outline, fill: each is painted over the one before.
      if (shadow.a > 0) drawEdgeOrFill(shadow, shadowOffset);
      if (edge && outline.a > 0) drawEdgeOrFill(outline, {});
      Color tint = base;
      if (richText && seg.color) {
        // A tag replaces the label's colour but not its fade: tag alpha 0.5 on a label with alpha
        // 0.5 gives 0.25, before state tint and context alpha.
        tint = *seg.color * stateTint();
        tint.a = seg.color->a * color.a * stateTint().a * context.alpha;
      }
      painter.TexturedQuad(fill->texture.get(), quad(x, y, fill->width, fill->height, {}), tint);
    }
  }
}

}  // namespace engine
