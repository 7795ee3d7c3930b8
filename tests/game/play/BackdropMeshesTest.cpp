#include <gtest/gtest.h>

#include <cmath>

#include "game/play/BackdropMeshes.h"

namespace game {
namespace {

// The bands tile the quad they replace: no gap shows the clear colour through the backdrop and
// no overlap draws a band twice, at any angle.
TEST(BackdropMeshesTest, BandsCoverTheUnitQuadOnceAndAlternateTheirShade) {
  for (float angle : {0.f, -33.f, 45.f, 90.f, 151.f}) {
    engine::MeshPtr mesh = BackdropMeshes::Bands(5, angle, 1.1f);
    const std::vector<int>& t = mesh->triangles();
    double area = 0;
    int shaded = 0, plain = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      const engine::Vector3 a = mesh->vertices[t[i]], b = mesh->vertices[t[i + 1]],
                            c = mesh->vertices[t[i + 2]];
      const double signedArea = ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
      EXPECT_LE(signedArea, 0) << "angle " << angle << ": every triangle faces the same way";
      area += std::fabs(signedArea);
      (mesh->colors[t[i]].r > 1.f ? shaded : plain) += 1;
    }
    EXPECT_NEAR(area, 1.0, 1e-4) << "angle " << angle;
    EXPECT_GT(shaded, 0) << "angle " << angle;
    EXPECT_GT(plain, 0) << "angle " << angle;
    EXPECT_NEAR(mesh->bounds().extents.x, 0.5f, 1e-4f) << "angle " << angle;
  }
}

}  // namespace
}  // namespace game
