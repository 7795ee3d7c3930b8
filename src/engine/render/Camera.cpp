/*
 * Converts between world, viewport and screen space for one camera, and tests boxes against its
 * view. Points pass through the view matrix, built from the transform, and then the projection,
 * whose shape depends on the aspect of the output size. An enabled camera is listed with the
 * world's RenderSystem, and main() searches that list.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/app/Display.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

SNIP_REGISTER_COMPONENT(Camera);

void Camera::describe(FieldVisitor& v) {
  v.field("orthographic", orthographic);
  v.field("orthographicSize", orthographicSize);
  v.field("fieldOfView", fieldOfView);
  v.field("nearClipPlane", nearClipPlane);
  v.field("farClipPlane", farClipPlane);
  v.field("depth", depth);
  v.field("cullingMask", cullingMask);
  v.field("clearWithColor", clearWithColor);
  v.field("backgroundColor", backgroundColor);
  v.field("drawAfterInterface", drawAfterInterface);
  v.field("drawsInterface", drawsInterface);
}

void Camera::OnEnable() { world().service<RenderSystem>().AddCamera(this); }
void Camera::OnDisable() { world().service<RenderSystem>().RemoveCamera(this); }

// If several listed cameras carry the tag, the first in the render system's order is returned.
Camera* Camera::main() {
  World* w = World::current();
  if (!w) return nullptr;
  RenderSystem* system = w->findService<RenderSystem>();
  if (!system) return nullptr;
  for (Camera* c : system->cameras())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

// A size of zero or less means no offscreen target is set; then the display decides, or 540 x 1080
// where the world has no display service.
int Camera::pixelWidth() const {
  if (targetWidth_ > 0) return targetWidth_;
  Display* d = world().findService<Display>();
  return d ? d->width : 540;
}

int Camera::pixelHeight() const {
  if (targetHeight_ > 0) return targetHeight_;
  Display* d = world().findService<Display>();
  return d ? d->height : 1080;
}

void Camera::SetTargetSize(int width, int height) {
  targetWidth_ = width;
  targetHeight_ = height;
}

// Half the height as orthographic size makes one world unit one pixel. For 540 x 1080 the camera
// sits at (270, 540, -4000) with size 540, and z = 0 lies midway in a depth range of about 8000.
// The visible width follows from aspect(), so the target size has to have the same proportions as
// the arguments.
void Camera::FitToInterface(int width, int height) {
  // Far enough in front of the canvas plane for meshes hundreds of pixels deep.
  constexpr float kDistance = 4000;
  orthographic = true;
  orthographicSize = static_cast<float>(height) / 2;
  nearClipPlane = 1;
  farClipPlane = 2 * kDistance;
  transform()->setPosition(
      {static_cast<float>(width) / 2, static_cast<float>(height) / 2, -kDistance});
  transform()->setRotation(Quaternion::identity());
}

float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(pixelHeight(), 1));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // Scale is fixed at one so that a scaled parent or camera object does not stretch the view.
  return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::viewProjectionMatrix() const {
  return projectionMatrix() * worldToCameraMatrix();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector3 ndc = projectionMatrix().MultiplyPoint(view);
  // z is the view-space distance, not the projected depth, which is what ViewportToWorldPoint
  // needs to undo this.
  return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  float x = viewport.x * 2 - 1, y = viewport.y * 2 - 1, z = viewport.z;
  Vector3 view;
  if (orthographic) {
    view = {x * orthographicSize * aspect(), y * orthographicSize, z};
  } else {
    // Half the view's height at depth z is tan(fov / 2) * z. With 60 degrees, aspect 0.5 and z =
    // 10, the corner (1, 1) lands at about (2.89, 5.77) in view space.
    float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    view = {x * tanHalf * aspect() * z, y * tanHalf * z, z};
  }
  const Transform* t = transform();
  return t->position() + t->rotation() * view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  // Two points one unit of depth apart give the direction for both projections: parallel rays when
  // orthographic, spreading ones in perspective. The ray starts on the near plane.
  Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1});
  return {nearPoint, (farPoint - nearPoint).normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

std::array<Plane, 6> Camera::CalculateFrustumPlanes() const {
  // Rows of the clip matrix combine into the six planes (Gribb and Hartmann).
  Matrix4x4 m = viewProjectionMatrix();
  auto plane = [&](int row, float sign) {
    Vector3 n{m(3, 0) + sign * m(row, 0), m(3, 1) + sign * m(row, 1), m(3, 2) + sign * m(row, 2)};
    float d = m(3, 3) + sign * m(row, 3);
    // Dividing by the normal's length makes plane distances world units, which TestPlanesAABB
    // relies on when it compares them with box sizes.
    float len = n.magnitude();
    return Plane{n / len, d / len};
  };
  return {plane(0, 1), plane(0, -1), plane(1, 1), plane(1, -1), plane(2, 1), plane(2, -1)};
}

bool Camera::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
  for (const Plane& p : planes) {
    // This is how far the box extends along the normal. With a reach of 2, a centre 1.5 behind the
    // plane still counts and one 3 behind does not. A box outside near a corner of the view can
    // pass all six tests, so true means "possibly visible".
    float reach = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
                  std::fabs(p.normal.z) * b.extents.z;
    if (p.GetDistanceToPoint(b.center) < -reach) return false;
  }
  return true;
}

bool Camera::IsVisible(const Bounds& worldBounds) const {
  // The planes are worked out anew on each call; to test many boxes, calculate them once and call
  // TestPlanesAABB.
  return TestPlanesAABB(CalculateFrustumPlanes(), worldBounds);
}

}  // namespace engine
