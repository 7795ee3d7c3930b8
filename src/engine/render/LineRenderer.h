#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawContext.h"
#include "engine/render/MeshTopology.h"
#include "engine/render/Renderer.h"

namespace engine {

// A strip through points, facing the camera. Width and colour run from the first point to the
// last; the texture either stretches over the whole line or tiles once per `width` x
// `tileLength` of length. Joints are mitred (up to a limit) so bends keep their width.
class LineRenderer : public Renderer {
 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1.f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  // Points on the round end caps (0: square ends).
  int numCapVertices = 0;
  std::string textureMode = "Stretch";  // or "Tile"
  float tileLength = 1.f;

  void describe(FieldVisitor& v) override;
  Bounds bounds() const override;
  int drawCount() const override;
  void Draw(DrawContext& context, int drawIndex) override;

  int positionCount() const { return static_cast<int>(positions.size()); }
  // New points start at the origin; dropped points are gone.
  void setPositionCount(int count);
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  // Copies as many leading points as the line has (a longer array keeps its extra points).
  void SetPositions(const std::vector<Vector3>& points);

 private:
  // Everything the strip is built from: while it stays the same (a rope at rest under a still
  // camera), the strip and its outline are reused.
  struct StripSource {
    std::vector<Vector3> positions;
    Matrix4x4 toWorld;
    float startWidth = 0, endWidth = 0, widthMultiplier = 0;
    Color startColor, endColor;
    int numCapVertices = 0;
    std::string textureMode;
    float tileLength = 0;
    Vector3 cameraPosition, cameraForward;
    bool orthographic = false;
    bool operator==(const StripSource&) const = default;
  };
  void ReadSource(const DrawContext& context, StripSource& source) const;
  // Rebuilds the strip, its caps and its outline from the line as it is now.
  void BuildStrip(const DrawContext& context);
  void AddCaps();

  GeometryBuffers strip_;
  std::vector<Vector3> points_;
  MeshTopology topology_;
  StripSource built_, next_;
  bool hasStrip_ = false;
};

}  // namespace engine
