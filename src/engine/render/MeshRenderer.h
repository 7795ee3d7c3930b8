#pragma once
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

// Draws the mesh of the object's MeshFilter, sub-mesh i with material i (the last material
// covers any further sub-meshes).
class MeshRenderer : public Renderer {
 public:
  Color tint = Color::white();

  void describe(FieldVisitor& v) override;
  Bounds bounds() const override;
  int drawCount() const override;
  void Draw(DrawContext& context, int drawIndex) override;
};

}  // namespace engine
