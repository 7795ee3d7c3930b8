#pragma once
#include <array>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

// A view of the world: perspective (vertical field of view) or orthographic (half height).
// The camera looks along its transform's forward (+z). Viewport coordinates run 0..1 from the
// bottom left; screen coordinates are pixels from the bottom left (y up); the z of a viewport or
// screen point is the distance in front of the camera.
class Camera : public Component {
 public:
  bool orthographic = false;
  float orthographicSize = 5;
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // Cameras draw in increasing depth.
  float depth = 0;
  // A bit per layer; -1 draws every layer.
  int cullingMask = -1;
  // Fill the view with backgroundColor before drawing (otherwise draw over what is there).
  bool clearWithColor = false;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  // Draw after the interface (the UI camera's flying pieces) instead of before it.
  bool drawAfterInterface = false;
  // Draws the meshes inside canvases, and nothing else, in canvas space (target pixels, origin
  // at the bottom left, y up): the render system fits it to the target before each draw.
  bool drawsInterface = false;

  void describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // The tagged "MainCamera" that is enabled, in the current world; nullptr when there is none.
  static Camera* main();

  // Output size in pixels: the display's, unless set for an offscreen target.
  int pixelWidth() const;
  int pixelHeight() const;
  void SetTargetSize(int width, int height);
  // An orthographic view of `width` x `height` pixels of canvas space, from in front of it.
  void FitToInterface(int width, int height);
  float aspect() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;
  // Projection times view: world to clip space.
  Matrix4x4 viewProjectionMatrix() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

  // Left, right, bottom, top, near, far; normals point into the view.
  std::array<Plane, 6> CalculateFrustumPlanes() const;
  bool IsVisible(const Bounds& worldBounds) const;
  static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);

 private:
  int targetWidth_ = 0;
  int targetHeight_ = 0;
};

}  // namespace engine
