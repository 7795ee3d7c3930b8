#pragma once
#include <functional>
#include <vector>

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
  // A ring lying in the xy plane, seen face-on by the camera.
  static MeshPtr Torus(float radius = 0.5f, float thickness = 0.1f, int segments = 24,
                       int sides = 10);

  // One point of a profile turned around the y axis: radius, height, the outward normal in the
  // (radius, height) plane and the texture v.
  struct ProfilePoint {
    float r, y, nr, ny, v;
  };
  // The profile turned around the y axis in `segments` steps; points at the same place with two
  // normals make a crease.
  static MeshPtr Lathe(const std::vector<ProfilePoint>& profile, int segments, bool convex);
  // Point and unit tangent of a closed path in the xy plane at t in 0..1.
  using SweepPath = std::function<void(float t, Vector3& point, Vector3& tangent)>;
  // A tube of `radius` around the path.
  static MeshPtr Sweep(const SweepPath& path, int segments, int sides, float radius);
};

}  // namespace engine
