#include <gtest/gtest.h>

#include "engine/render/MeshLibrary.h"
#include "game/play/PropMeshes.h"

namespace game {
namespace {

// A flat-shaded slab drawn with back faces culled: a triangle wound against its normal would
// vanish from the side it should show, and the token would look hollow.
TEST(PropMeshesTest, BoltIsASlabOfTheAskedSizeWhoseFacesWindTowardTheirNormals) {
  engine::MeshPtr bolt =
      engine::MeshLibrary::Build({{"shape", "bolt"}, {"size", 2}, {"thickness", 0.4}});
  ASSERT_TRUE(bolt);
  EXPECT_NEAR(bolt->bounds().extents.y, 1.f, 1e-4f);
  EXPECT_NEAR(bolt->bounds().extents.z, 0.2f, 1e-4f);
  const std::vector<int>& t = bolt->triangles();
  ASSERT_FALSE(t.empty());
  int front = 0, back = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const engine::Vector3 a = bolt->vertices[t[i]], b = bolt->vertices[t[i + 1]],
                          c = bolt->vertices[t[i + 2]];
    const engine::Vector3 n = bolt->normals[t[i]];
    EXPECT_GT(engine::Vector3::Dot(engine::Vector3::Cross(b - a, c - a), n), 0)
        << "triangle " << i / 3;
    front += n.z < -0.5f;
    back += n.z > 0.5f;
  }
  EXPECT_EQ(front, back);
  EXPECT_GT(front, 0);
}

}  // namespace
}  // namespace game
