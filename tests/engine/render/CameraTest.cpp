/*
 * Checks the camera's conversions between world, viewport and screen, and its visibility test.
 * Most checks place a tilted perspective camera like the game's, send points out and back, and
 * compare them with where they began. An orthographic camera and a few boxes around the view cover
 * the rest.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/ExpectNear.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

using testing::ExpectNear;

class CameraTest : public ::testing::Test {
 protected:
  Camera* MakeGameCamera(int w, int h) {
    GameObject* o = world.CreateGameObject("Camera");
    o->transform()->setPosition({0, 4.5f, -14});
    o->transform()->setEulerAngles({15, 0, 0});
    Camera* c = o->AddComponent<Camera>();
    c->fieldOfView = 40;
    c->SetTargetSize(w, h);
    return c;
  }
  World world;
};

// Where a viewport point lands on the plane z = 0, through the camera's ray.
Vector3 OnPlane(const Camera& c, Vector2 viewport) {
  Ray ray = c.ViewportPointToRay({viewport.x, viewport.y, 0});
  EXPECT_GT(ray.direction.z, 0);
  // Solves origin.z + t * direction.z = 0 for t; an origin at z = -14 with a direction z of 0.5
  // gives t = 28. A ray that doesn't head towards the plane would give a meaningless point, hence
  // the check above.
  return ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
}

TEST_F(CameraTest, WorldViewportWorldRoundTripsOnThePlane) {
  struct Case {
    int w, h;
  } sizes[] = {{540, 1080}, {1080, 1920}, {1080, 2340}, {720, 1280}};
  const Vector3 points[] = {{0, 0, 0}, {1.2f, 2, 0}, {-1.2f, -2, 0}, {0.7f, -1.5f, 0}};
  for (const Case& s : sizes) {
    Camera* c = MakeGameCamera(s.w, s.h);
    for (Vector3 p : points) {
      Vector3 v = c->WorldToViewportPoint(p);
      // The z of v is the point's depth in front of the camera, which the way back needs to find
      // the same point.
      ExpectNear(c->ViewportToWorldPoint(v), p);
      ExpectNear(OnPlane(*c, {v.x, v.y}), p);
      Vector3 screen = c->WorldToScreenPoint(p);
      Ray ray = c->ScreenPointToRay(screen);
      // The distance serves as the ray's parameter, so this also fails if the direction isn't of
      // unit length.
      ExpectNear(ray.origin + ray.direction * Vector3::Distance(ray.origin, p), p, 2e-3f);
    }
    world.DestroyImmediate(c->gameObject());
  }
}

TEST_F(CameraTest, ViewportCentreLooksDownTheTilt) {
  Camera* c = MakeGameCamera(540, 1080);
  // Tilted down 15 degrees from y = 4.5, the centre ray meets z = 0 at y = 4.5 - 14 tan 15.
  Vector3 centre = OnPlane(*c, {0.5f, 0.5f});
  EXPECT_NEAR(centre.x, 0, 1e-4f);
  // 14 tan 15 is about 3.75, so the ray meets the plane near y = 0.75.
  EXPECT_NEAR(centre.y, 4.5f - 14.f * std::tan(15.f * 3.14159265f / 180.f), 1e-3f);
  // Higher on screen is higher in the world; the screen's y axis points up.
  EXPECT_GT(c->WorldToScreenPoint({0, 1, 0}).y, c->WorldToScreenPoint({0, 0, 0}).y);
  EXPECT_GT(c->WorldToScreenPoint({1, 0, 0}).x, c->WorldToScreenPoint({0, 0, 0}).x);
}

TEST_F(CameraTest, OrthographicConversions) {
  GameObject* o = world.CreateGameObject("UICamera");
  o->transform()->setPosition({0, 0, -10});
  Camera* c = o->AddComponent<Camera>();
  c->orthographic = true;
  // Half the height is 5 and the target is twice as high as wide, so the view spans 10 by 5 units:
  // its edges lie at y = 5 and -5, x = 2.5 and -2.5. The camera at z = -10 gives the depth of 10.
  c->orthographicSize = 5;
  c->SetTargetSize(500, 1000);
  ExpectNear(c->WorldToViewportPoint({0, 5, 0}), {0.5f, 1, 10});
  ExpectNear(c->WorldToViewportPoint({-2.5f, -5, 0}), {0, 0, 10});
  ExpectNear(c->ViewportToWorldPoint({1, 0.5f, 10}), {2.5f, 0, 0});
  Ray ray = c->ScreenPointToRay({250, 500, 0});
  ExpectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraTest, FrustumKeepsWhatTheViewShows) {
  Camera* c = MakeGameCamera(540, 1080);
  auto box = [](Vector3 center) { return Bounds{center, {0.1f, 0.1f, 0.1f}}; };
  EXPECT_TRUE(c->IsVisible(box({0, 0, 0})));
  EXPECT_TRUE(c->IsVisible(box({0, 0, 900})));
  // Lies in nearly the same direction as the visible box at 900, so depth alone rules it out.
  EXPECT_FALSE(c->IsVisible(box({0, 0, 2000})));                     // past the far plane
  EXPECT_FALSE(c->IsVisible(box({0, 4.5f, -20})));                   // behind the camera
  EXPECT_FALSE(c->IsVisible(box({6, 0, 0})));                        // off to the side
  // Has the same centre as the hidden box above, so a test of centres alone would fail here.
  EXPECT_TRUE(c->IsVisible(Bounds{{6, 0, 0}, {3.9f, 0.1f, 0.1f}}));  // reaching in
}

}  // namespace
}  // namespace engine
