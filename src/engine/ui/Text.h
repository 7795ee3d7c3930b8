#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A label drawn with SDL_ttf. Sizes are in canvas units; glyphs are rasterized at the canvas's
// pixel size and reused while the text, font, size and rectangle stay the same, so scale and
// colour animations never rasterize again. With `richText` colour tags are drawn, otherwise they
// are stripped.
class Text : public Graphic {
 public:
  std::string text;
  std::string font = "bold";
  float fontSize = 48;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1;
  bool bestFit = false;
  float minSize = 10;
  float maxSize = 60;  // best fit never goes above this
  bool richText = true;
  Color outlineColor = Color::clear();
  float outlineWidth = 0;
  Color shadowColor = Color::clear();
  Vector2 shadowOffset{0, -4};

  Text() { raycastTarget = false; }
  void describe(FieldVisitor& v) override;
  void Paint(UIPainter& painter, const PaintContext& context) override;

  // The size in use after best fit, in canvas units.
  float resolvedFontSize() const;
  // The size the text needs unwrapped (width) and wrapped to its rectangle (height).
  float preferredWidth() const;
  float preferredHeight() const;
  const TextLayout& layout() const;

 private:
  struct Cache {
    std::string text, font;
    float fontSize = -1, width = -1, height = -1, scale = -1, lineSpacing = 0, minSize = 0,
          maxSize = 0;
    bool wrap = false, bestFit = false, richText = false;
    float resolvedSize = 0;
    int pixelSize = 0;
    TextLayout layout;
  };
  float CanvasScale() const;
  const Cache& Layout(float canvasScale) const;
  TextLayout LayoutAt(float size, float scale, float widthPixels, int& pixelSize) const;
  mutable Cache cache_;
};

}  // namespace engine
