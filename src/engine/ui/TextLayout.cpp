/*
 * Breaks styled runs into tokens that must stay on one line, measures them with the face that will
 * draw them, then places them left to right, starting a new line when the next one does not fit. A
 * change of run does not end a token, so a word that changes colour halfway still wraps as a
 * whole.
 */
#include "engine/ui/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine {
namespace {

// Decodes one UTF-8 sequence at text[i]; advances i. Bad bytes read as U+FFFD.
Uint32 NextCodepoint(const std::string& text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  // An invalid lead byte, or a sequence cut off by the end of the string, uses up one byte, so
  // decoding always moves on.
  if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= text.size())) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the payload bits of the lead byte: for E4 B8 AD the mask is 0x0F, giving 4, then 0x138,
  // then 0x4E2D.
  Uint32 cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char next = byte(i + static_cast<size_t>(k));
    if ((next >> 6) != 0x2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

bool IsCjk(Uint32 cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

struct Piece {
  std::string text;
  std::optional<Color> color;
  bool fallback = false;
  float width = 0;
};

struct Token {
  std::vector<Piece> pieces;
  bool newline = false;
  float advance = 0;  // with trailing spaces
  float visible = 0;  // without them
};

float Measure(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (font && !text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
  return static_cast<float>(w);
}

std::string TrimRight(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

}  // namespace

TextLayout TextLayout::Build(const std::vector<TextRun>& runs, TTF_Font* font, TTF_Font* fallback,
                             float maxWidth, float lineSpacing) {
  TextLayout layout;
  if (!font) return layout;
  std::vector<Token> tokens(1);
  // Opens a new token only when the current one holds something, so breaks in a row add no empty
  // tokens.
  auto endToken = [&] {
    if (!tokens.back().pieces.empty() || tokens.back().newline) tokens.emplace_back();
  };
  for (const TextRun& run : runs) {
    for (size_t i = 0; i < run.text.size();) {
      size_t start = i;
      Uint32 cp = NextCodepoint(run.text, i);
      if (cp == '\n') {
        endToken();
        tokens.back().newline = true;
        endToken();
        continue;
      }
      bool cjk = IsCjk(cp);
      // Closed here and again after the character is added, so a CJK character is a token of its
      // own.
      if (cjk) endToken();
      bool useFallback =
          fallback && !TTF_GlyphIsProvided32(font, cp) && TTF_GlyphIsProvided32(fallback, cp);
      auto& pieces = tokens.back().pieces;
      if (pieces.empty() || pieces.back().fallback != useFallback ||
          pieces.back().color != run.color)
        pieces.push_back({"", run.color, useFallback, 0});
      pieces.back().text += run.text.substr(start, i - start);
      if (cp == ' ' || cjk) endToken();
    }
  }
  for (Token& token : tokens) {
    for (Piece& piece : token.pieces) {
      piece.width = Measure(piece.fallback ? fallback : font, piece.text);
      token.advance += piece.width;
    }
    token.visible = token.advance;
    if (!token.pieces.empty()) {
      const Piece& last = token.pieces.back();
      // A space ends its token, so only the last piece can carry one to trim.
      token.visible = token.advance - last.width +
                      Measure(last.fallback ? fallback : font, TrimRight(last.text));
    }
  }

  layout.lines_.emplace_back();
  float x = 0;
  for (const Token& token : tokens) {
    if (token.newline) {
      layout.lines_.emplace_back();
      x = 0;
      continue;
    }
    if (token.pieces.empty()) continue;
    Line* line = &layout.lines_.back();
    // A trailing space may hang over the edge: with maxWidth 100, x 60, advance 46 and visible 40,
    // the token stays. An empty line takes any token, so a word that is too wide gets no blank
    // line before it.
    if (maxWidth > 0 && !line->segments.empty() && x + token.visible > maxWidth) {
      layout.lines_.emplace_back();
      line = &layout.lines_.back();
      x = 0;
    }
    for (const Piece& piece : token.pieces) {
      if (!line->segments.empty() && line->segments.back().color == piece.color &&
          line->segments.back().fallback == piece.fallback) {
        line->segments.back().text += piece.text;
        line->segments.back().width += piece.width;
      } else {
        line->segments.push_back({piece.text, piece.color, piece.fallback, x, piece.width});
      }
      x += piece.width;
    }
    // Rewritten for each token, so only the last one's trailing space is left out.
    line->width = x - token.advance + token.visible;
  }
  layout.lineHeight_ = static_cast<float>(TTF_FontLineSkip(font)) * lineSpacing;
  for (const Line& line : layout.lines_) layout.width_ = std::max(layout.width_, line.width);
  // Line spacing stretches the gaps, not the last line: skip 20, spacing 1.5, font height 18 and 3
  // lines give 30 * 2 + 18 = 78.
  layout.height_ = layout.lineHeight_ * static_cast<float>(layout.lines_.size() - 1) +
                   static_cast<float>(TTF_FontHeight(font));
  return layout;
}

}  // namespace engine
