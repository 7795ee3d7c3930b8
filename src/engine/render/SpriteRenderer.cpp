/*
 * Turns a sprite into a four-corner quad and submits it with the object's matrix and tint. Draw
 * rebuilds the quad each time, so changes to the public fields show without any notification,
 * while bounds works from the sprite alone and does not need a previous Draw.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/DrawContext.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/TransformMatrix.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

SNIP_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::describe(FieldVisitor& v) {
  Renderer::describe(v);
  v.field("sprite", sprite);
  v.field("color", color);
  v.field("flipX", flipX);
  v.field("flipY", flipY);
}

void SpriteRenderer::Awake() {
  if (!sharedMaterial()) setSharedMaterial(MaterialLibrary::Load("builtin:sprite"));
}

void SpriteRenderer::BuildQuad() {
  Vector4 r = sprite.pixelRect();
  Vector2 size = sprite.size();
  // Puts the pivot at the local origin: 2 by 1 units with a centred pivot span -1 to 1 and -0.5 to
  // 0.5.
  float x0 = -sprite.pivot.x * size.x, y0 = -sprite.pivot.y * size.y;
  float x1 = x0 + size.x, y1 = y0 + size.y;
  corners_[0] = {x0, y0, 0};
  corners_[1] = {x0, y1, 0};
  corners_[2] = {x1, y1, 0};
  corners_[3] = {x1, y0, 0};
  float tw = static_cast<float>(sprite.texture->width());
  float th = static_cast<float>(sprite.texture->height());
  float u0 = r.x / tw, u1 = (r.x + r.z) / tw;
  // The rectangle counts down from the top, v up from the bottom: y 0 and height 64 of 256 give v
  // from 0.75 to 1.
  float v1 = 1.f - r.y / th, v0 = 1.f - (r.y + r.w) / th;
  // Flipping swaps texture coordinates only, so the quad and its bounds stay in place.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  uv_[0] = {u0, v0};
  uv_[1] = {u0, v1};
  uv_[2] = {u1, v1};
  uv_[3] = {u1, v0};
}

Bounds SpriteRenderer::bounds() const {
  Vector2 size = sprite ? sprite.size() : Vector2{};
  Vector3 center{(0.5f - sprite.pivot.x) * size.x, (0.5f - sprite.pivot.y) * size.y, 0};
  return Bounds{center, Vector3{size.x, size.y, 0} * 0.5f}.Transformed(
      LocalToWorldMatrix(transform()));
}

void SpriteRenderer::Draw(DrawContext& context, int) {
  const MaterialPtr& material = materials[0];
  // BuildQuad reads the texture's size, so this check must come first.
  if (!material || !sprite) return;
  BuildQuad();
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  Geometry g;
  g.positions = corners_;
  g.uv = uv_;
  g.vertexCount = 4;
  g.indices = kIndices;
  g.indexCount = 6;
  g.localBounds = Bounds::FromMinMax(corners_[0], corners_[2]);
  g.convex = true;
  // The sprite's own texture replaces the material's, so one material serves every sprite.
  context.Submit(g, *material, LocalToWorldMatrix(transform()), color, sprite.texture.get());
}

}  // namespace engine
