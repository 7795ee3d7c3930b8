/*
 * Exercises the life of a material: shared between renderers, copied for one of them, built from a
 * JSON description and loaded through a prefab. A renderer holds shared pointers, so comparing
 * pointers tells a private copy from the shared object, and changing a colour shows who else sees
 * the change. The JSON tests pair one description that uses many members with several broken ones,
 * and expect the error text to start from the path of the offending member. Each test builds its
 * own World or Material.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

TEST(MaterialTest, RendererInstanceIsCopiedOnceAndLeavesTheSharedOneAlone) {
  World world;
  auto shared = std::make_shared<Material>("Lit");
  shared->setColor(Color::white());
  GameObject* a = world.CreateGameObject("A");
  GameObject* b = world.CreateGameObject("B");
  auto* ra = a->AddComponent<MeshRenderer>();
  auto* rb = b->AddComponent<MeshRenderer>();
  ra->materials = {shared};
  rb->materials = {shared};
  // The first material() call copies the shared material and puts the copy in this renderer's
  // slot. That is why later calls, and sharedMaterial() too, give back the same pointer instead of
  // a fresh copy.
  MaterialPtr own = ra->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(ra->material(), own);
  EXPECT_EQ(ra->sharedMaterial(), own);
  own->setColor(Color(1, 0, 0, 1));
  EXPECT_EQ(shared->color(), Color::white());
  // The other renderer still points at the original, so the copy was made for one renderer and not
  // for the material's users as a group.
  EXPECT_EQ(rb->sharedMaterial(), shared);
  // A new shared material replaces the instance; the next material() copies that one.
  auto other = std::make_shared<Material>("Unlit");
  ra->setSharedMaterial(other);
  EXPECT_EQ(ra->material()->shader(), "Unlit");
  EXPECT_NE(ra->material(), other);
}

TEST(MaterialTest, ClonedObjectsShareTheMaterialTheyHeld) {
  World world;
  GameObject* a = world.CreateGameObject("A");
  a->AddComponent<MeshFilter>()->mesh = MeshFactory::Quad();
  auto* renderer = a->AddComponent<MeshRenderer>();
  renderer->materials = {std::make_shared<Material>("Lit")};
  MaterialPtr own = renderer->material();
  // Instantiating happens after material() has made the private copy, so the clone is compared
  // with that copy. Both renderers then hold one object, and a colour set through either pointer
  // would show on both.
  GameObject* copy = world.Instantiate(a);
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial(), own);
  EXPECT_EQ(copy->GetComponent<MeshFilter>()->mesh, a->GetComponent<MeshFilter>()->mesh);
}

TEST(MaterialTest, PropertiesAndDefaults) {
  Material m("Gradient");
  EXPECT_EQ(m.renderQueue(), Shader::kQueueGeometry);
  EXPECT_EQ(m.blend(), BlendMode::Opaque);
  EXPECT_FALSE(m.HasProperty("_Color2"));
  // Reading a colour that was never set gives white rather than failing, so HasProperty is what
  // tells a missing property from one that is really white.
  EXPECT_EQ(m.GetColor("_Color2"), Color::white());
  uint32_t before = m.version();
  m.SetColor("_Color2", Color::black());
  m.SetTextureScale("_MainTex", {4, 1});
  // The version must grow when properties change, so code that remembers an earlier version can
  // notice that the material differs. The test asks for growth, not for an exact step.
  EXPECT_GT(m.version(), before);
  EXPECT_TRUE(m.HasProperty("_Color2"));
  EXPECT_EQ(m.mainTextureScale(), Vector2(4, 1));
  Material copy(m);
  // A copy takes over the property values but gets an id of its own, so two materials with equal
  // contents can still be told apart.
  EXPECT_NE(copy.id(), m.id());
  EXPECT_EQ(copy.GetColor("_Color2"), Color::black());
  m.setRenderQueue(1000);
  EXPECT_EQ(m.renderQueue(), 1000);
}

TEST(MaterialTest, DescriptionsBuildAndBadOnesAreNamed) {
  MaterialPtr m =
      MaterialLibrary::Build({{"shader", "Gradient/Lit"},
                              {"color", "#ff0000"},
                              {"colors", {{"_Color2", "#0000ff"}}},
                              {"floats", {{"_Glossiness", 0.5}}},
                              {"blend", "alpha"},
                              {"texture", {{"texture", "builtin:white"}, {"scale", {2, 3}}}}});
  EXPECT_EQ(m->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(m->GetColor("_Color2"), Color(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.5f);
  EXPECT_EQ(m->blend(), BlendMode::Alpha);
  EXPECT_EQ(m->mainTextureScale(), Vector2(2, 3));
  ASSERT_NE(m->mainTexture(), nullptr);

  struct Case {
    nlohmann::json j;
    const char* message;
  } cases[] = {{{{"shader", "Toon"}}, "shader: unknown shader 'Toon'"},
               {{{"floats", {{"_Glossiness", "high"}}}}, "floats._Glossiness:"},
               {{{"blend", "multiply"}}, "blend: expected opaque"},
               {{{"colour", "#fff"}}, "colour: unknown member"},
               {{{"texture", "textures/none.json"}}, "texture:"}};
  // Each message is searched for as a part of the exception text, so wording after the given piece
  // may change without breaking the test.
  for (const Case& c : cases) {
    try {
      MaterialLibrary::Build(c.j);
      // Reached when Build accepts a bad description without throwing; the JSON is printed to show
      // which one.
      ADD_FAILURE() << c.j.dump();
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(MaterialTest, PrefabFieldsLoadAssetsAndReportBadOnes) {
  World world;
  GameObject* ok = Prefabs::InstantiateJson(
      world,
      {{"name", "Ball"},
       {"components",
        {{{"type", "MeshFilter"}, {"mesh", {{"shape", "sphere"}, {"radius", 0.25}}}},
         {{"type", "MeshRenderer"}, {"materials", {"builtin:lit"}}}}}},
      "inline");
  ASSERT_NE(ok, nullptr);
  // The bounds hold half sizes, so a sphere of radius 0.25 has an extent of 0.25 along x.
  EXPECT_NEAR(ok->GetComponent<MeshFilter>()->mesh->bounds().extents.x, 0.25f, 1e-4f);
  GameObject* bad = Prefabs::InstantiateJson(
      world,
      {{"name", "Bad"}, {"components", {{{"type", "MeshFilter"}, {"mesh", "builtin:teapot"}}}}},
      "inline");
  // A bad field makes the whole instantiation return null, and lastError() then names the
  // component and the field.
  EXPECT_EQ(bad, nullptr);
  EXPECT_NE(Prefabs::lastError().find("MeshFilter.mesh"), std::string::npos)
      << Prefabs::lastError();
}

}  // namespace
}  // namespace engine
