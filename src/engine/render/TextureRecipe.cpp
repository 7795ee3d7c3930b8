/*
 * Compiles a JSON recipe into a stack of colour functions and paints them, first layer at the
 * bottom, into a pixel buffer. Build checks the recipe and has ReadLayer turn each entry into a
 * closure through the Make functions. The closures move into a callback given to the texture, and
 * own copies of their parameters because the JSON may be gone when it runs. Paint then maps each
 * pixel centre into a layer's rect, calls its closure and composites the result. The size of a
 * pixel travels with each sample so that patterns can soften their edges to match the resolution.
 */
#include "engine/render/TextureRecipe.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Json.h"
#include "engine/math/Mathf.h"
#include "engine/render/GlyphShape.h"

namespace engine {
namespace {

// At four bytes a pixel, a texture with both sides at this limit takes 64 MiB.
constexpr int kMaxTextureSide = 4096;

struct RecipeError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// Rounds down rather than toward zero, so negative input still repeats: -0.25 gives 0.75.
float Fract(float v) { return v - std::floor(v); }
// Eases from 0 at a to 1 at b with a flat slope at both ends. The two edges must differ, since
// their distance is the divisor.
float SmoothStep(float a, float b, float x) {
  float t = std::clamp((x - a) / (b - a), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// Reads members of one layer, naming the layer in errors.
class LayerReader {
 public:
  LayerReader(const nlohmann::json& layer, std::string where)
      : layer_(layer), where_(std::move(where)) {}

  // A member set to JSON null counts as present, so it fails the type checks below instead of
  // taking the fallback.
  const nlohmann::json* find(const char* key) const {
    auto it = layer_.find(key);
    return it == layer_.end() ? nullptr : &*it;
  }
  // Yields messages such as "layers[1].count: needs at least one cell each way". Being noreturn,
  // it lets the readers go on without a return after a failed check.
  [[noreturn]] void fail(const char* key, const std::string& why) const {
    throw RecipeError(where_ + "." + key + ": " + why);
  }
  float number(const char* key, float fallback) const {
    const nlohmann::json* v = find(key);
    if (!v) return fallback;
    if (!v->is_number()) fail(key, "expected a number");
    return v->get<float>();
  }
  Vector2 pair(const char* key, Vector2 fallback) const {
    const nlohmann::json* v = find(key);
    if (!v) return fallback;
    if (v->is_number()) return {v->get<float>(), v->get<float>()};
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
      fail(key, "expected a number or [x, y]");
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
  }
  Color color(const char* key, Color fallback) const {
    const nlohmann::json* v = find(key);
    if (!v) return fallback;
    return parseColor(key, *v);
  }
  std::vector<Color> colors(const char* key, std::vector<Color> fallback) const {
    const nlohmann::json* v = find(key);
    if (!v) return fallback;
    if (!v->is_array() || v->empty()) fail(key, "expected a list of colours");
    std::vector<Color> out;
    for (const auto& c : *v) out.push_back(parseColor(key, c));
    return out;
  }
  std::string text(const char* key, const std::string& fallback) const {
    const nlohmann::json* v = find(key);
    if (!v) return fallback;
    if (!v->is_string()) fail(key, "expected a string");
    return v->get<std::string>();
  }
  bool flag(const char* key, bool fallback) const {
    const nlohmann::json* v = find(key);
    if (!v) return fallback;
    if (!v->is_boolean()) fail(key, "expected true or false");
    return v->get<bool>();
  }

 private:
  Color parseColor(const char* key, const nlohmann::json& v) const {
    try {
      return v.get<Color>();
    } catch (const std::exception& e) {
      // Whatever the colour conversion throws becomes a RecipeError that names the layer and
      // member.
      fail(key, e.what());
    }
  }
  // A reference, so the reader must not outlive the entry; layer closures capture the values read,
  // not the reader.
  const nlohmann::json& layer_;
  std::string where_;
};

// Where a pixel sits in a layer's own coordinates, and how big one pixel is there.
struct Sample {
  float u, v;
  float du, dv;  // size of one pixel in layer units
};

// Periodic value noise so noise textures tile.
class PeriodicNoise {
 public:
  // Periods below 1 are raised to 1 because Lattice takes remainders by them.
  PeriodicNoise(int periodX, int periodY, uint32_t seed)
      : px_(std::max(periodX, 1)), py_(std::max(periodY, 1)), seed_(seed) {}
  // Frequency and period double together, so every octave repeats over the same span and the sum
  // still tiles. Weights halve each time; three octaves add up to 1.75, and dividing by that keeps
  // the result in 0..1. Needs at least one octave, or the division is 0 by 0.
  float At(float x, float y, int octaves) const {
    float sum = 0, amplitude = 1, norm = 0;
    int scale = 1;
    for (int o = 0; o < octaves; ++o) {
      sum += amplitude * Value(x * scale, y * scale, px_ * scale, py_ * scale, o);
      norm += amplitude;
      amplitude *= 0.5f;
      scale *= 2;
    }
    return sum / norm;
  }

 private:
  float Lattice(int x, int y, int periodX, int periodY, int octave) const {
    // The double remainder folds negative coordinates into the period: with a period of 8, -1
    // becomes 7 and 8 becomes 0. Points one period apart therefore hash alike, which is what makes
    // the noise tile. The unsigned products are expected to wrap.
    uint32_t h = static_cast<uint32_t>(((x % periodX) + periodX) % periodX) * 374761393u +
                 static_cast<uint32_t>(((y % periodY) + periodY) % periodY) * 668265263u +
                 seed_ * 2246822519u + static_cast<uint32_t>(octave) * 3266489917u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / static_cast<float>(0xffffff);
  }
  float Value(float x, float y, int periodX, int periodY, int octave) const {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    // Smoothed fractions level off at each lattice point, which hides the creases that plain
    // linear blending would show along cell borders.
    float tx = SmoothStep(0, 1, x - x0), ty = SmoothStep(0, 1, y - y0);
    float a = Lattice(x0, y0, periodX, periodY, octave);
    float b = Lattice(x0 + 1, y0, periodX, periodY, octave);
    float c = Lattice(x0, y0 + 1, periodX, periodY, octave);
    float d = Lattice(x0 + 1, y0 + 1, periodX, periodY, octave);
    return Mathf::LerpUnclamped(Mathf::LerpUnclamped(a, b, tx), Mathf::LerpUnclamped(c, d, tx), ty);
  }
  int px_, py_;
  uint32_t seed_;
};

Color Ramp(const std::vector<Color>& colors, float t) {
  if (colors.size() == 1) return colors[0];
  float scaled = std::clamp(t, 0.f, 1.f) * (colors.size() - 1);
  // Capped so that t = 1 blends fully to the last colour instead of reading past it. One colour is
  // handled above because size() - 2 would wrap around.
  size_t i = std::min(static_cast<size_t>(scaled), colors.size() - 2);
  return Color::Lerp(colors[i], colors[i + 1], scaled - i);
}

// Colours cycling along a phase; `blur` (in phase units) softens each boundary.
Color Cycle(const std::vector<Color>& colors, float phase, float blur) {
  size_t n = colors.size();
  float t = Fract(phase) * n;
  // A tiny negative phase can make Fract round up to exactly 1; the remainder then brings the
  // index back to 0.
  size_t i = static_cast<size_t>(t) % n;
  float f = t - std::floor(t);
  // Each side of a boundary blends at most halfway to its neighbour, so both meet at an even mix.
  // With two colours and a blur of 0.1, the blend covers the last 0.2 of one band and the first
  // 0.2 of the next. Zero blur skips SmoothStep, whose edges would coincide.
  float w = blur > 0 ? SmoothStep(1.f - blur * n, 1.f, f) : 0.f;
  float back = blur > 0 ? 1.f - SmoothStep(0.f, blur * n, f) : 0.f;
  Color c = Color::Lerp(colors[i], colors[(i + 1) % n], w * 0.5f);
  return Color::Lerp(c, colors[(i + n - 1) % n], back * 0.5f);
}

using LayerFn = std::function<Color(const Sample&)>;

LayerFn MakeFill(const LayerReader& r) {
  Color c = r.color("color", Color::white());
  return [c](const Sample&) { return c; };
}

LayerFn MakeGradient(const LayerReader& r) {
  std::vector<Color> colors = r.colors("colors", {Color::black(), Color::white()});
  std::string direction = r.text("direction", "vertical");
  Vector2 center = r.pair("center", {0.5f, 0.5f});
  float radius = r.number("radius", 0.5f);
  if (direction != "vertical" && direction != "horizontal" && direction != "radial" &&
      direction != "diagonal")
    r.fail("direction", "expected vertical, horizontal, diagonal or radial");
  if (radius <= 0) r.fail("radius", "must be above 0");
  return [colors, direction, center, radius](const Sample& s) {
    // v points up, so a vertical gradient starts at the bottom. Radial distance is measured in
    // layer units, so the circle stretches to an ellipse on a layer that is not square; beyond the
    // radius, Ramp holds the last colour.
    float t = direction == "vertical"     ? s.v
              : direction == "horizontal" ? s.u
              : direction == "diagonal"   ? (s.u + s.v) * 0.5f
                                          : Vector2::Distance({s.u, s.v}, center) / radius;
    return Ramp(colors, t);
  };
}

LayerFn MakeStripes(const LayerReader& r) {
  std::vector<Color> colors = r.colors("colors", {Color::white(), Color::black()});
  // Cycle runs through the whole colour list once per unit of phase, so the default frequency with
  // two colours makes 16 bands.
  Vector2 frequency = r.pair("frequency", {8, 0});
  float softness = r.number("softness", 0.f);
  float warp = r.number("warp", 0.f);
  Vector2 warpScale = r.pair("warpScale", {4, 4});
  auto noise =
      std::make_shared<PeriodicNoise>(static_cast<int>(warpScale.x), static_cast<int>(warpScale.y),
                                      static_cast<uint32_t>(r.number("seed", 1)));
  return [=](const Sample& s) {
    float phase = frequency.x * s.u + frequency.y * s.v;
    // Centring the noise on zero shifts the stripes both ways, by up to half of warp.
    if (warp != 0) phase += warp * (noise->At(s.u * warpScale.x, s.v * warpScale.y, 3) - 0.5f);
    // The phase that one pixel spans: frequency 8 on a layer 64 pixels wide gives 0.125. Used as
    // the least blur, it keeps hard stripes anti-aliased.
    float pixel = std::hypot(frequency.x * s.du, frequency.y * s.dv);
    return Cycle(colors, phase, std::max(softness, pixel));
  };
}

// A square wave in [-1, 1] softened over about one pixel, for anti-aliased checks.
float SoftSquare(float x, float pixel) {
  // A triangle wave that crosses zero at x = 0 and 0.5 with a slope of 4. Dividing by four pixels'
  // worth brings it to full strength one pixel from the crossing; the small floor avoids dividing
  // by zero.
  float tri = 1.f - 4.f * std::fabs(Fract(x + 0.25f) - 0.5f);
  return std::clamp(tri / std::max(pixel * 4.f, 1e-4f), -1.f, 1.f);
}

LayerFn MakeChecks(const LayerReader& r) {
  std::vector<Color> colors = r.colors("colors", {Color::white(), Color::black()});
  if (colors.size() != 2) r.fail("colors", "checks take exactly two colours");
  Vector2 count = r.pair("count", {8, 8});
  return [colors, count](const Sample& s) {
    // One wave covers two squares, hence the half: a count of 8 runs four waves.
    float a = SoftSquare(s.u * count.x * 0.5f, s.du * count.x * 0.5f);
    float b = SoftSquare(s.v * count.y * 0.5f, s.dv * count.y * 0.5f);
    // The product is 1 where both waves agree in sign and -1 where they differ, which alternates
    // the squares. The bottom left one takes the first colour.
    return Color::Lerp(colors[0], colors[1], 0.5f - 0.5f * a * b);
  };
}

LayerFn MakeNoise(const LayerReader& r) {
  std::vector<Color> colors = r.colors("colors", {Color::black(), Color::white()});
  Vector2 scale = r.pair("scale", {8, 8});
  int octaves = static_cast<int>(r.number("octaves", 3));
  float contrast = r.number("contrast", 1.f);
  if (octaves < 1 || octaves > 8) r.fail("octaves", "must be 1..8");
  // The period is the whole part of scale, while the coordinates below use all of it. A scale of
  // 2.5 repeats every 2 units but ends at 2.5, so opposite edges meet only with whole numbers.
  auto noise = std::make_shared<PeriodicNoise>(static_cast<int>(scale.x), static_cast<int>(scale.y),
                                               static_cast<uint32_t>(r.number("seed", 1)));
  return [=](const Sample& s) {
    float n = noise->At(s.u * scale.x, s.v * scale.y, octaves);
    // Contrast stretches around the middle of the ramp: at 2, a noise value of 0.7 becomes 0.9.
    return Ramp(colors, 0.5f + (n - 0.5f) * contrast);
  };
}

// Shapes on a grid of cells: one shape per cell (count [1, 1] places a single shape).
LayerFn MakeShapes(const LayerReader& r, const std::string& defaultShape, Vector2 defaultCount,
                   float defaultSize) {
  std::string shape = r.text("shape", defaultShape);
  if (!GlyphShape::IsKnown(shape))
    r.fail("shape", "unknown shape '" + shape + "' (known: " + GlyphShape::KnownNames() + ")");
  Color color = r.color("color", Color::white());
  Vector2 count = r.pair("count", defaultCount);
  Vector2 center = r.pair("center", {0.5f, 0.5f});
  float size = r.number("size", defaultSize);
  float rotation = r.number("rotation", 0) * Mathf::Deg2Rad;
  float outline = r.number("outline", 0);
  bool stagger = r.flag("stagger", false);
  if (count.x < 1 || count.y < 1) r.fail("count", "needs at least one cell each way");
  if (size <= 0) r.fail("size", "must be above 0");
  float cosR = std::cos(rotation), sinR = std::sin(rotation);
  return [=](const Sample& s) {
    float cu = s.u * count.x, cv = s.v * count.y;
    // Shifts every other row by half a cell. For the pattern to tile vertically the number of rows
    // must be even, or two unshifted rows meet at the seam.
    if (stagger && static_cast<int>(std::floor(cv)) % 2 != 0) cu += 0.5f;
    // Position inside the cell, in pixels from the cell's shape centre.
    float cellW = 1.f / (count.x * s.du), cellH = 1.f / (count.y * s.dv);
    // du is one pixel in layer units, so 8 columns on a layer 128 pixels wide make cells of 16
    // pixels.
    float px = (Fract(cu) - center.x) * cellW;
    float py = (Fract(cv) - center.y) * cellH;
    // Based on the shorter side of the cell, so shapes keep their proportions: size 0.5 in a 16 by
    // 32 cell gives a half-size of 4 pixels.
    float halfPx = size * 0.5f * std::min(cellW, cellH);
    // Turns the sample point backwards, which turns the shape forwards, counter-clockwise with v
    // up.
    Vector2 local{(px * cosR + py * sinR) / halfPx, (-px * sinR + py * cosR) / halfPx};
    float d = GlyphShape::Distance(shape, local) * halfPx;
    // Distance to the edge, less half the stroke, leaves a ring centred on the edge and outline *
    // halfPx wide.
    if (outline > 0) d = std::fabs(d) - outline * halfPx * 0.5f;
    // Distances count as negative inside, so coverage falls from 1 half a pixel inside the edge to
    // 0 half a pixel outside.
    float coverage = std::clamp(0.5f - d, 0.f, 1.f);
    return color.WithAlpha(color.a * coverage);
  };
}

enum class Blend { Normal, Multiply, Add, Screen };

struct Layer {
  LayerFn fn;
  Blend blend = Blend::Normal;
  float opacity = 1;
  float rect[4] = {0, 0, 1, 1};
};

Layer ReadLayer(const nlohmann::json& entry, const std::string& where) {
  if (!entry.is_object()) throw RecipeError(where + ": a layer must be an object");
  LayerReader r(entry, where);
  Layer layer;
  // A missing type reads as empty text, matches no branch and ends in the same error as an unknown
  // one.
  std::string type = r.text("type", "");
  if (type == "fill")
    layer.fn = MakeFill(r);
  else if (type == "gradient")
    layer.fn = MakeGradient(r);
  else if (type == "stripes")
    layer.fn = MakeStripes(r);
  else if (type == "checks")
    layer.fn = MakeChecks(r);
  else if (type == "noise")
    layer.fn = MakeNoise(r);
  else if (type == "dots")
    layer.fn = MakeShapes(r, "circle", {8, 4}, 0.5f);
  else if (type == "glyph")
    layer.fn = MakeShapes(r, "star", {1, 1}, 0.5f);
  else
    r.fail("type", "expected fill, gradient, stripes, checks, dots, glyph or noise");
  std::string blend = r.text("blend", "normal");
  if (blend == "normal")
    layer.blend = Blend::Normal;
  else if (blend == "multiply")
    layer.blend = Blend::Multiply;
  else if (blend == "add")
    layer.blend = Blend::Add;
  else if (blend == "screen")
    layer.blend = Blend::Screen;
  else
    r.fail("blend", "expected normal, multiply, add or screen");
  // Out-of-range opacity is clamped, not refused.
  layer.opacity = std::clamp(r.number("opacity", 1), 0.f, 1.f);
  if (const nlohmann::json* rect = r.find("rect")) {
    if (!rect->is_array() || rect->size() != 4) r.fail("rect", "expected [u0, v0, u1, v1]");
    for (int i = 0; i < 4; ++i) {
      if (!(*rect)[i].is_number()) r.fail("rect", "expected [u0, v0, u1, v1]");
      layer.rect[i] = (*rect)[i].get<float>();
    }
    // Paint divides by this width and height. The corners may lie outside 0..1: [-0.5, 0, 0.5, 1]
    // shows the right half of the layer in the left half of the texture.
    if (layer.rect[2] <= layer.rect[0] || layer.rect[3] <= layer.rect[1])
      r.fail("rect", "must have a positive width and height");
  }
  return layer;
}

// Source-over with straight, not premultiplied, alpha. The blend mode picks only the colour to lay
// on; coverage comes from src.a and opacity, so the alpha of 1 in the mixed colours is never read.
// Half-opaque white over opaque black gives mid grey at full alpha, while over nothing it stays
// white at alpha 0.5.
Color Composite(Color dst, Color src, Blend blend, float opacity) {
  float a = std::clamp(src.a * opacity, 0.f, 1.f);
  Color mixed;
  switch (blend) {
    case Blend::Normal:
      mixed = src;
      break;
    case Blend::Multiply:
      mixed = {dst.r * src.r, dst.g * src.g, dst.b * src.b, 1};
      break;
    case Blend::Add:
      mixed = {std::min(dst.r + src.r, 1.f), std::min(dst.g + src.g, 1.f),
               std::min(dst.b + src.b, 1.f), 1};
      break;
    case Blend::Screen:
      mixed = {1 - (1 - dst.r) * (1 - src.r), 1 - (1 - dst.g) * (1 - src.g),
               1 - (1 - dst.b) * (1 - src.b), 1};
      break;
  }
  float outA = a + dst.a * (1 - a);
  // Nothing covers the pixel, and dividing by outA would fail.
  if (outA <= 0) return Color::clear();
  auto channel = [&](float d, float s) { return (s * a + d * dst.a * (1 - a)) / outA; };
  return {channel(dst.r, mixed.r), channel(dst.g, mixed.g), channel(dst.b, mixed.b), outA};
}

int Side(const nlohmann::json& recipe, const char* key, int fallback) {
  auto it = recipe.find(key);
  if (it == recipe.end()) return fallback;
  // The integer test comes first, so get<int> never sees text or a fraction; 64.0 is refused as
  // well.
  if (!it->is_number_integer() || it->get<int>() < 1 || it->get<int>() > kMaxTextureSide)
    throw RecipeError(std::string(key) + ": expected a whole number 1.." +
                      std::to_string(kMaxTextureSide));
  return it->get<int>();
}

void Paint(const std::vector<Layer>& layers, int width, int height, uint32_t* pixels) {
  for (int y = 0; y < height; ++y) {
    // Samples pixel centres and flips the axis, since rows run down and v runs up: the first of 4
    // rows has v = 0.875.
    float v = 1.f - (y + 0.5f) / height;
    for (int x = 0; x < width; ++x) {
      float u = (x + 0.5f) / width;
      Color c = Color::clear();
      for (const Layer& layer : layers) {
        float w = layer.rect[2] - layer.rect[0], h = layer.rect[3] - layer.rect[1];
        if (u < layer.rect[0] || u > layer.rect[2] || v < layer.rect[1] || v > layer.rect[3])
          continue;
        Sample s{(u - layer.rect[0]) / w, (v - layer.rect[1]) / h, 1.f / (width * w),
                 1.f / (height * h)};
        c = Composite(c, layer.fn(s), layer.blend, layer.opacity);
      }
      pixels[static_cast<size_t>(y) * width + x] = Texture::Pack(c);
    }
  }
}

}  // namespace

TexturePtr TextureRecipe::Build(const nlohmann::json& recipe) {
  if (!recipe.is_object()) throw RecipeError("a texture recipe must be an object");
  // Without this check, a misspelt member would silently leave its default in place.
  for (auto it = recipe.begin(); it != recipe.end(); ++it)
    if (it.key() != "width" && it.key() != "height" && it.key() != "filter" && it.key() != "wrap" &&
        it.key() != "layers")
      throw RecipeError(it.key() + ": unknown member");
  int width = Side(recipe, "width", 64);
  int height = Side(recipe, "height", 64);
  std::vector<Layer> layers;
  if (auto it = recipe.find("layers"); it != recipe.end()) {
    if (!it->is_array()) throw RecipeError("layers: expected an array");
    for (size_t i = 0; i < it->size(); ++i)
      layers.push_back(ReadLayer((*it)[i], "layers[" + std::to_string(i) + "]"));
  }
  std::string filter = recipe.value("filter", std::string("bilinear"));
  std::string wrap = recipe.value("wrap", std::string("repeat"));
  if (filter != "bilinear" && filter != "point") throw RecipeError("filter: bilinear or point");
  if (wrap != "repeat" && wrap != "clamp") throw RecipeError("wrap: repeat or clamp");
  // The callback owns the layers and the size, so it can run after Build has returned. With no
  // layers it paints a fully transparent texture.
  auto texture = std::make_shared<Texture>(
      width, height, [width, height, layers = std::move(layers)](uint32_t* pixels) {
        Paint(layers, width, height, pixels);
      });
  texture->filter = filter == "point" ? Texture::Filter::Point : Texture::Filter::Bilinear;
  texture->wrap = wrap == "clamp" ? Texture::Wrap::Clamp : Texture::Wrap::Repeat;
  return texture;
}

}  // namespace engine
