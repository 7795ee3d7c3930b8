#pragma once
#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace engine {

// Procedural meshes. Texture coordinates wrap around round shapes with u = 0.5 facing the
// camera (-z), so a skin's centre is what the player sees first.
class MeshFactory {
 public:
  // In the xy plane, facing -z; uv (0, 0) at the bottom left.
  static MeshPtr Quad(Vector2 size = {1, 1});
  static MeshPtr Sphere(float radius = 0.5f, int segments = 32, int rings = 16);
  // Axis along y, centred on the origin.
  static MeshPtr Cylinder(float radius = 0.5f, float height = 1.f, int segments = 32);
  static MeshPtr Box(Vector3 size = {1, 1, 1});
  // A box with rounded edges; uv is projected from the front, so textures tile by size.
  static MeshPtr RoundedBox(Vector3 size = {1, 1, 1}, float radius = 0.1f, int segments = 3);
  // A drinks can: the label runs over v 0.1..0.9 of the texture; rims and lids use the bands
  // below and above it.
  static MeshPtr Can(float radius = 0.5f, float height = 1.f, int segments = 32);
  // A can squashed and dented; `seed` picks the dents, `squash` the remaining height share.
  static MeshPtr CrushedCan(float radius, float height, float squash, float tilt, uint32_t seed,
                            int segments = 24);
  // A ring lying in the xy plane, seen face-on by the camera.
  static MeshPtr Torus(float radius = 0.5f, float thickness = 0.1f, int segments = 24,
                       int sides = 10);
  // One chain link: a ring stretched along y (length between the bend centres).
  static MeshPtr ChainLink(float length, float width, float thickness, int segments = 10,
                           int sides = 8);
};

}  // namespace engine
