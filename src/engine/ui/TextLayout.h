#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/RichText.h"

// The font type of SDL_ttf, declared as it declares it.
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Text broken into lines at one pixel size. Lines break at spaces, before and after CJK
// characters and at '\n'; a word wider than the line overflows it.
class TextLayout {
 public:
  struct Segment {
    std::string text;
    std::optional<Color> color;
    bool fallback = false;  // drawn with the CJK fallback face
    float x = 0;            // pixels from the line's left edge
    float width = 0;
  };
  struct Line {
    std::vector<Segment> segments;
    float width = 0;
  };

  // maxWidth <= 0: no wrapping.
  static TextLayout Build(const std::vector<TextRun>& runs, TTF_Font* font, TTF_Font* fallback,
                          float maxWidth, float lineSpacing);

  const std::vector<Line>& lines() const { return lines_; }
  float width() const { return width_; }
  float height() const { return height_; }
  float lineHeight() const { return lineHeight_; }

 private:
  std::vector<Line> lines_;
  float width_ = 0;
  float height_ = 0;
  float lineHeight_ = 0;
};

}  // namespace engine
