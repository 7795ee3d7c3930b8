/*
 * Draws a full-screen effect as plain triangles in target pixels, either a wipe of growing dots or
 * one filled rectangle. The component adds itself to the render system while enabled, and Draw
 * picks the effect from the material's shader.
 */
#include "engine/render/ScreenOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/World.h"

namespace engine {

SNIP_REGISTER_COMPONENT(ScreenOverlay);

namespace {

constexpr int kWipeColumns = 7;
constexpr int kCircleSides = 20;
constexpr float kWipeBand = 1.2f;  // how much of the diagonal grows at once

SDL_Color ToSdl(Color c) {
  // Clamped, then rounded to nearest: 0.5 becomes 128 and 1 becomes 255.
  auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void Rect(DrawList& out, float x0, float y0, float x1, float y1, SDL_Color c) {
  int a = out.AddVertex({{x0, y0}, c, {0, 0}}), b = out.AddVertex({{x1, y0}, c, {1, 0}});
  int d = out.AddVertex({{x1, y1}, c, {1, 1}}), e = out.AddVertex({{x0, y1}, c, {0, 1}});
  out.AddTriangle(a, b, d);
  out.AddTriangle(a, d, e);
}

// Dots that grow along the diagonal from the top left until they join; "_Forward" 0 shrinks
// them away from the same corner, so the wipe passes through the screen.
void Wipe(DrawList& out, const Material& m, int width, int height) {
  float ratio = std::clamp(m.GetFloat("_MorphRatio"), 0.f, 1.f);
  bool forward = m.GetInt("_Forward", 1) != 0;
  SDL_Color color = ToSdl(m.GetColor("_Color", Color(0.12f, 0.1f, 0.22f, 1)));
  if (ratio <= 0) return;
  out.SetState(nullptr, BlendMode::Alpha);
  // A finished wipe needs just two triangles instead of the whole grid of dots.
  if (ratio >= 1) {
    Rect(out, 0, 0, static_cast<float>(width), static_cast<float>(height), color);
    return;
  }
  float cell = static_cast<float>(width) / kWipeColumns;
  // Rounded up, plus one, so the dots reach past the bottom edge. At 1280 x 720 a cell is about
  // 183 pixels, giving 5, and the inclusive loop draws rows 0 to 5.
  int rows = static_cast<int>(std::ceil(height / cell)) + 1;
  // The point farthest from four neighbouring centres is about 0.71 cells away, so 0.75 closes the
  // gap even with the circle's flat sides.
  float full = cell * 0.75f;  // a dot this big covers its cell and the gaps around it
  for (int row = 0; row <= rows; ++row)
    for (int col = 0; col <= kWipeColumns; ++col) {
      float cx = col * cell, cy = row * cell;
      float along = (cx / width + cy / height) * 0.5f;
      if (!forward) along = 1.f - along;
      // Stretching the ratio by the band lets the last dot reach full size exactly at 1. At ratio
      // 0.5 this is 1.1 - 1.2 * along: full at the starting corner, 0.5 in the middle of the
      // diagonal and 0 at the far end.
      float grown = std::clamp(ratio * (1.f + kWipeBand) - along * kWipeBand, 0.f, 1.f);
      float radius = grown * full;
      // Dots under half a pixel are dropped, which also skips those that have not started growing.
      if (radius < 0.5f) continue;
      int center = out.AddVertex({{cx, cy}, color, {0.5f, 0.5f}});
      int first = -1, prev = -1;
      for (int k = 0; k <= kCircleSides; ++k) {
        float a = k * 2.f * Mathf::PI / kCircleSides;
        // The last step reuses the first rim vertex, so the fan closes without a seam.
        int idx = k == kCircleSides
                      ? first
                      : out.AddVertex({{cx + std::cos(a) * radius, cy + std::sin(a) * radius},
                                       color,
                                       {0.5f, 0.5f}});
        if (k == 0) first = idx;
        if (k > 0) out.AddTriangle(center, prev, idx);
        prev = idx;
      }
    }
}

}  // namespace

void ScreenOverlay::describe(FieldVisitor& v) {
  v.field("material", material);
  v.field("sortingOrder", sortingOrder);
}

void ScreenOverlay::OnEnable() { world().service<RenderSystem>().AddOverlay(this); }
void ScreenOverlay::OnDisable() { world().service<RenderSystem>().RemoveOverlay(this); }

void ScreenOverlay::Draw(DrawList& out, int width, int height) const {
  if (!material) return;
  if (Shader::Find(material->shader()).kind == Shader::Kind::ScreenWipe) {
    Wipe(out, *material, width, height);
    return;
  }
  Color c = material->color();
  // A fully transparent fill adds nothing, so an overlay faded out this way leaves the list empty
  // and can spare the whole pass.
  if (c.a <= 0) return;
  out.SetState(nullptr, BlendMode::Alpha);
  Rect(out, 0, 0, static_cast<float>(width), static_cast<float>(height), ToSdl(c));
}

}  // namespace engine
