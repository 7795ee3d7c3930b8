/*
 * Checks the vertices that DrawContext writes into a draw list: their places, lighting and
 * material colours. Most tests submit the same shape in two forms, or one shape under different
 * materials, and compare the projected vertices without rasterising anything. The fixture supplies
 * one camera and the helpers that turn a mesh into a Geometry, draw it and compare two lists.
 * Geometry only points at vertex data, so whatever it was made from must outlive the draw.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class DrawContextTest : public ::testing::Test {
 protected:
  DrawContextTest() {
    GameObject* o = world.CreateGameObject("Camera");
    o->transform()->setPosition({0, 0, -5});
    camera = o->AddComponent<Camera>();
    camera->fieldOfView = 40;
    camera->SetTargetSize(kSize, kSize);
  }

  // Each call starts with its own list, scratch space and context, so nothing carries over between
  // two draws being compared.
  DrawList Draw(const Geometry& g, const Material& m, const Matrix4x4& toWorld) {
    DrawList list;
    list.Clear();
    DrawContext::Scratch scratch;
    DrawContext context(*camera, kSize, kSize, LightSetup{}, list, scratch);
    context.Submit(g, m, toWorld);
    return list;
  }

  // The result borrows the mesh's arrays: it is good only while the mesh lives and its vectors
  // aren't resized.
  static Geometry Of(const Mesh& mesh) {
    Geometry g;
    g.positions = mesh.vertices.data();
    g.normals = mesh.normals.data();
    g.uv = mesh.uv.data();
    g.vertexCount = mesh.vertices.size();
    g.indices = mesh.triangles().data();
    g.indexCount = mesh.triangles().size();
    g.localBounds = mesh.bounds();
    g.convex = mesh.convex;
    return g;
  }

  // Positions may differ by a fraction of a pixel and colours by whole 8-bit levels; alpha and
  // texture coordinates aren't compared. The size check must end the helper, as the loop indexes
  // both lists by the first one's length.
  static void ExpectSameVertices(const DrawList& a, const DrawList& b, float pixels, int levels) {
    ASSERT_EQ(a.vertices().size(), b.vertices().size());
    ASSERT_EQ(a.indices(), b.indices());
    for (size_t i = 0; i < a.vertices().size(); ++i) {
      const SDL_Vertex &x = a.vertices()[i], &y = b.vertices()[i];
      EXPECT_NEAR(x.position.x, y.position.x, pixels) << "vertex " << i;
      EXPECT_NEAR(x.position.y, y.position.y, pixels) << "vertex " << i;
      EXPECT_LE(std::abs(x.color.r - y.color.r), levels) << "vertex " << i;
      EXPECT_LE(std::abs(x.color.g - y.color.g), levels) << "vertex " << i;
      EXPECT_LE(std::abs(x.color.b - y.color.b), levels) << "vertex " << i;
    }
  }

  static constexpr int kSize = 200;
  World world;
  Camera* camera;
};

// Lighting under a transform must match the same shape with the transform baked into its
// vertices and normals (normals by the inverse transpose), whatever the scale.
TEST_F(DrawContextTest, NormalsFollowRotationAndScale) {
  struct Case {
    const char* name;
    Vector3 euler, scale;
  };
  // The squashed cases are those where transforming normals like positions would go wrong. The
  // mirrored one has a negative determinant, which turns the triangles' winding round.
  const Case cases[] = {
      {"uniform", {0, 0, 0}, {2, 2, 2}},      {"rotated uniform", {30, 50, 10}, {1.5f, 1.5f, 1.5f}},
      {"squashed", {0, 0, 0}, {1, 3, 1}},     {"rotated squashed", {20, 40, 0}, {2, 0.5f, 1}},
      {"mirrored", {0, 30, 0}, {-1, -1, -1}},
  };
  MeshPtr sphere = MeshFactory::Sphere(0.5f, 16, 8);
  Material lit("Lit");
  lit.SetFloat("_Glossiness", 0.6f);
  lit.SetFloat("_RimStrength", 0.4f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Matrix4x4 toWorld = Matrix4x4::TRS(
        {0.3f, -0.2f, 1}, Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z), c.scale);
    // Under the scale (1, 3, 1) the normal (0.6, 0.8, 0) becomes (0.6, 0.27, 0), and about (0.91,
    // 0.41, 0) at unit length: a stretched side faces more sideways. Scaling it like a position
    // would tip it upwards instead.
    const Matrix4x4 normalMatrix = toWorld.inverse().transpose();
    // A copy keeps the indices and texture coordinates equal, so the two lists can be compared
    // vertex by vertex, and leaves the sphere untouched for the next case.
    Mesh baked(*sphere);
    for (size_t i = 0; i < baked.vertices.size(); ++i) {
      baked.vertices[i] = toWorld.MultiplyPoint3x4(sphere->vertices[i]);
      baked.normals[i] = normalMatrix.MultiplyVector(sphere->normals[i]).normalized();
    }
    Geometry reference = Of(baked);
    // Both draws pass the same local bounds, so only the vertices, normals and matrix differ.
    reference.localBounds = sphere->bounds();
    // The matrix is applied in a different order on each side, so rounding may shift a colour by
    // one level.
    ExpectSameVertices(Draw(Of(*sphere), lit, toWorld), Draw(reference, lit, Matrix4x4::identity()),
                       1e-3f, 1);
  }
}

// Lines and particles hand their vertices over through GeometryBuffers: without normals they
// face the camera, and gradients start at the first vertex.
TEST_F(DrawContextTest, BuffersDrawLikeTheRecordFilledByHand) {
  GeometryBuffers buffers;
  buffers.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  buffers.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  buffers.colors = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color::white()};
  buffers.indices = {0, 1, 2, 0, 2, 3};
  // The camera sits at z = -5 and looks along +z, so facing it means pointing along -z.
  const std::vector<Vector3> facing(4, Vector3{0, 0, -1});

  Geometry byHand;
  byHand.positions = buffers.positions.data();
  byHand.normals = facing.data();
  byHand.uv = buffers.uv.data();
  byHand.colors = buffers.colors.data();
  byHand.vertexCount = 4;
  byHand.indices = buffers.indices.data();
  byHand.indexCount = 6;
  // A box of no size at the first vertex, matching where the buffers' gradients are expected to
  // start.
  byHand.localBounds = {buffers.positions[0], {}};
  byHand.convex = true;

  Material lit("Lit"), gradient("Gradient");
  gradient.SetColor("_Color2", {0, 0, 1, 1});
  for (const Material* m : {&lit, &gradient}) {
    SCOPED_TRACE(m->shader());
    // No tolerance: both records should lead to the very same arithmetic.
    ExpectSameVertices(Draw(buffers.geometry(), *m, Matrix4x4::identity()),
                       Draw(byHand, *m, Matrix4x4::identity()), 0, 0);
  }
  buffers.normals.assign(4, Vector3{0, 0, -1});
  // Compares addresses: once normals are supplied they must be handed over as they are, not
  // replaced by facing ones.
  EXPECT_EQ(buffers.geometry().normals, buffers.normals.data());
  buffers.Clear();
  EXPECT_EQ(buffers.geometry().vertexCount, 0u);
  // A cleared vector can keep its storage and return a non-null data(), so the record has to
  // report missing normals as null itself.
  EXPECT_EQ(buffers.geometry().normals, nullptr);
}

// A material edited between two draws of one frame is read again for the second.
TEST_F(DrawContextTest, MaterialChangesWithinAFrameAreSeen) {
  MeshPtr quad = MeshFactory::Quad({1, 1});
  Material unlit("Unlit");
  unlit.setColor({1, 0, 0, 1});
  DrawList list;
  list.Clear();
  DrawContext::Scratch scratch;
  // Both submits share this context; the Draw helper makes a new one each time and would hide a
  // material cached inside it.
  DrawContext context(*camera, kSize, kSize, LightSetup{}, list, scratch);
  context.Submit(Of(*quad), unlit, Matrix4x4::identity());
  unlit.setColor({0, 1, 0, 1});
  context.Submit(Of(*quad), unlit, Matrix4x4::identity());
  ASSERT_GE(list.vertices().size(), 2u);
  // The first vertex comes from the red draw and the last from the green one.
  EXPECT_EQ(list.vertices().front().color.r, 255);
  EXPECT_EQ(list.vertices().back().color.g, 255);
  EXPECT_EQ(list.vertices().back().color.r, 0);
}

// Below the ratio a silhouette shows "_Color", above it "_Color2", each on its own: the top of
// a red-and-green can is green, not the two multiplied into black.
TEST_F(DrawContextTest, ASilhouetteShowsEachColourOnItsOwnSide) {
  MeshPtr quad = MeshFactory::Quad({1, 1});
  Material silhouette("CanSilhouette");
  silhouette.SetColor("_Color", {1, 0, 0, 1});
  silhouette.SetColor("_Color2", {0, 1, 0, 1});
  for (float ratio : {0.f, 0.5f}) {
    silhouette.SetFloat("_SilluetteRatio", ratio);
    DrawList list = Draw(Of(*quad), silhouette, Matrix4x4::identity());
    ASSERT_FALSE(list.vertices().empty()) << ratio;
    int red = 0, green = 0;
    for (const SDL_Vertex& v : list.vertices()) {
      // Each comparison adds 0 or 1, and a vertex of any mixed colour counts towards neither sum.
      red += v.color.r == 255 && v.color.g == 0;
      green += v.color.r == 0 && v.color.g == 255;
    }
    // No vertex may hold a blend, not even where the two colours meet.
    EXPECT_EQ(red + green, static_cast<int>(list.vertices().size())) << ratio;
    EXPECT_GT(green, 0) << ratio;
    // At ratio 0 the whole quad is green, and at 0.5 both colours must appear.
    EXPECT_EQ(red > 0, ratio > 0) << ratio;
  }
}

}  // namespace
}  // namespace engine
