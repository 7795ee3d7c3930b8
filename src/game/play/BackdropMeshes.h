#pragma once

#include "engine/render/Mesh.h"

namespace game {

// Patterns for the level's backdrop, drawn in the background's own gradient: known to the mesh
// library as the shape "bands". They are geometry rather than textures so that the backdrop
// stays one opaque, flat-shaded draw, which the software renderer fills row by row.
class BackdropMeshes {
 public:
  // A unit quad (-0.5..0.5, facing -z) cut into `count` pairs of parallel bands at `angle`
  // degrees; every second band's vertex colour is `shade` (1 leaves it as the plain bands).
  static engine::MeshPtr Bands(int count, float angle, float shade);
};

}  // namespace game
