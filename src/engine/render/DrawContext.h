#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {

class Camera;
class DrawList;

// The one directional light and the ambient term, lighting every vertex on the CPU.
struct LightSetup {
  Vector3 direction = Vector3{0.35f, -0.6f, 0.72f}.normalized();  // the way the light travels
  Color color{1.f, 0.97f, 0.92f, 1};
  float intensity = 0.8f;
  Color ambient{0.46f, 0.48f, 0.56f, 1};
};

// Vertices of one draw, in the space the matrix passed to Submit maps from.
struct Geometry {
  const Vector3* positions = nullptr;
  const Vector3* normals = nullptr;  // may be null: faces the camera
  const Vector2* uv = nullptr;       // may be null
  const Color* colors = nullptr;     // may be null: white
  size_t vertexCount = 0;
  const int* indices = nullptr;
  size_t indexCount = 0;
  Bounds localBounds;   // gradients run over its height
  bool convex = false;  // no triangle sorting needed
  // Three per triangle (see MeshTopology): when given, outline edges get a one-pixel soft fringe
  // so silhouettes are not jagged.
  const int* neighbours = nullptr;
};

// Vertices a renderer builds on the CPU and faces to the camera (lines, particles), kept from
// frame to frame so that refilling them allocates nothing once warmed up.
struct GeometryBuffers {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;  // may stay empty: faces the camera
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<int> indices;

  void Clear();
  // A convex draw of the buffers (nothing to sort) whose gradients start at its first vertex.
  Geometry geometry() const;
};

// What a renderer draws into for one camera: it shades vertices with the material's routine,
// projects them, drops back faces, sorts what needs sorting and appends to the draw list.
class DrawContext {
 public:
  struct Shaded {
    float x, y, depth;
    float r, g, b, a;
    float u, v;
    float hr, hg, hb;  // added highlight (specular and rim)
    float t;           // share of the object's height, for gradients and fills
    bool behind;
  };
  // One draw's triangle, ordered back to front by its summed vertex depth.
  struct Ordered {
    float depth;
    int index;
  };
  // Working buffers of one draw at a time, kept by the caller from frame to frame so that
  // shading allocates nothing once warmed up.
  struct Scratch {
    std::vector<Shaded> shaded;
    std::vector<Vector3> world;
    std::vector<char> shadedNow;
    std::vector<int> order;
    std::vector<Ordered> sorted;
    std::vector<int> remap;
    std::vector<char> visible;
  };

  DrawContext(const Camera& camera, int width, int height, const LightSetup& light, DrawList& out,
              Scratch& scratch);

  const Camera& camera() const { return camera_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Vector3 cameraPosition() const { return cameraPosition_; }
  Vector3 cameraForward() const { return forward_; }
  Vector3 cameraUp() const { return up_; }
  Vector3 cameraRight() const { return right_; }
  float ViewDepth(Vector3 world) const;
  DrawList& list() { return out_; }

  // `texture` replaces the material's main texture when given (sprites share one material).
  void Submit(const Geometry& geometry, const Material& material, const Matrix4x4& localToWorld,
              Color tint = Color::white(), const Texture* texture = nullptr);

 private:
  // What a material asks of the shading, read once per material and frame rather than by name
  // for every draw. Colours are untinted.
  struct Surface {
    uint64_t material = 0;
    uint32_t version = 0;
    Shader::Kind kind = Shader::Kind::Lit;
    BlendMode blend = BlendMode::Opaque;
    bool cull = true;
    bool lit = false, gradient = false, curved = false, rotated = false;
    Color base, top, rimColor;
    float gloss = 0, shininess = 1, rimStrength = 0, specCutoff = 2;
    float splitRatio = 0;
    Vector2 uvScale, uvOffset;
    Matrix4x4 uvRotation;
    const Texture* mainTexture = nullptr;
  };
  const Surface& SurfaceOf(const Material& m);
  // Positions, depths and heights of every vertex.
  void PlaceVertices(const Geometry& g, const Surface& s, const Matrix4x4& localToWorld);
  // Front faces in front of the camera, in drawing order, into the scratch order; false when
  // none.
  bool FindVisibleTriangles(const Geometry& g, const Surface& s);
  // Colours, highlights and texture coordinates of the vertices of those triangles.
  void ShadeVertices(const Geometry& g, const Surface& s, const Matrix4x4& localToWorld,
                     Color tint);
  void Emit(const Geometry& g, const Surface& s, const Texture* texture);
  void EmitSplit(const Geometry& g, const Surface& s, const Texture* texture);
  void EmitFringe(const Geometry& g, const Texture* texture);

  const Camera& camera_;
  int width_, height_;
  LightSetup light_;
  DrawList& out_;
  Matrix4x4 viewProjection_;
  Vector3 cameraPosition_, forward_, up_, right_;
  bool orthographic_;
  float near_;
  float curveStart_, curveStrength_;
  std::vector<Surface> surfaces_;
  Scratch& scratch_;
  bool highlights_ = false;
};

}  // namespace engine
