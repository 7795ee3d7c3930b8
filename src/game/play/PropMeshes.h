#pragma once
#include <cstdint>

#include "engine/render/Mesh.h"

namespace game {

// The meshes of the game's props, also known to the mesh library as the shapes "can",
// "crushedCan", "chainLink" and "bolt".
class PropMeshes {
 public:
  // A drinks can: the label runs over v 0.1..0.9 of the texture; rims and lids use the bands
  // below and above it.
  static engine::MeshPtr Can(float radius = 0.5f, float height = 1.f, int segments = 32);
  // A can squashed and dented; `seed` picks the dents, `squash` the remaining height share.
  static engine::MeshPtr CrushedCan(float radius, float height, float squash, float tilt,
                                    uint32_t seed, int segments = 24);
  // One chain link: a ring stretched along y (length between the bend centres).
  static engine::MeshPtr ChainLink(float length, float width, float thickness, int segments = 10,
                                   int sides = 8);
  // A lightning bolt `size` high, a slab `thickness` deep with flat faces and sharp edges.
  static engine::MeshPtr Bolt(float size = 1.f, float thickness = 0.2f);
};

}  // namespace game
