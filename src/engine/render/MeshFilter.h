#pragma once
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
 public:
  MeshPtr mesh;
  void describe(FieldVisitor& v) override { v.field("mesh", mesh); }
};

}  // namespace engine
