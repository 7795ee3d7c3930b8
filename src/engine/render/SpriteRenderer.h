#pragma once
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite as a quad in the object's xy plane, tinted by `color`. Without a material it
// uses the shared "builtin:sprite".
class SpriteRenderer : public Renderer {
 public:
  Sprite sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  void describe(FieldVisitor& v) override;
  void Awake() override;
  Bounds bounds() const override;
  int drawCount() const override { return sprite && sharedMaterial() ? 1 : 0; }
  void Draw(DrawContext& context, int drawIndex) override;

 private:
  void BuildQuad();
  Vector3 corners_[4];
  Vector2 uv_[4];
};

}  // namespace engine
