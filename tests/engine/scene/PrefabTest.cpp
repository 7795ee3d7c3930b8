/*
 * Builds object trees from JSON fixtures and checks fields, references, nested overrides, cloning,
 * scene files and errors. The fixture points the data root at the test files, empties the prefab
 * cache and collects log messages, then puts the root and the sink back afterwards. References are
 * written as paths in the files and become Refs to live objects, so the tests find the same object
 * by name and compare pointers.
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class TestHolder : public Component {
 public:
  int count = 1;
  Ref<GameObject> target;
  std::vector<Ref<TestHolder>> others;
  // Left out of describe, so it is neither read from a file nor copied; it counts this component's
  // own Awake calls.
  int awakeCount = 0;
  void describe(FieldVisitor& v) override {
    v.field("count", count);
    v.field("target", target);
    v.field("others", others);
  }
  void Awake() override { ++awakeCount; }
};
SNIP_REGISTER_COMPONENT(TestHolder);

class PrefabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::SetDataRoot(std::filesystem::path(SNIP_SOURCE_DIR) / "tests/fixtures");
    // Cached prefabs could come from an earlier test or another data root, so the cache is emptied
    // once the root has changed.
    Prefabs::ClearCache();
    previousSink = Log::SetSink([this](LogLevel, const std::string& m) { logged.push_back(m); });
  }
  void TearDown() override {
    // The sink installed in SetUp captures this, so it has to go before the fixture is destroyed.
    Log::SetSink(previousSink);
    Assets::SetDataRoot(std::filesystem::path(SNIP_SOURCE_DIR) / "data");
  }
  World world;
  std::vector<std::string> logged;
  Log::Sink previousSink;
};

TEST_F(PrefabTest, LoadsFieldsAndResolvesPaths) {
  GameObject* holder = Prefabs::Instantiate(world, "prefabs/holder.json");
  ASSERT_NE(holder, nullptr);
  auto* h = holder->GetComponent<TestHolder>();
  Transform* child = holder->transform()->Find("Child");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(h->count, 3);
  EXPECT_EQ(h->target.get(), child->gameObject());
  ASSERT_EQ(h->others.size(), 2u);
  EXPECT_EQ(h->others[0].get(), child->gameObject()->GetComponent<TestHolder>());
  EXPECT_EQ(h->others[1].get(), h);
  EXPECT_EQ(child->gameObject()->GetComponent<TestHolder>()->target.get(), holder);
  EXPECT_EQ(h->awakeCount, 1);
}

TEST_F(PrefabTest, NestedPrefabOverridesMergeByTypeAndName) {
  GameObject* outer = Prefabs::Instantiate(world, "prefabs/outer.json");
  ASSERT_NE(outer, nullptr);
  Transform* inner = outer->transform()->Find("Inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->localPosition(), Vector3(5, 0, 0));
  // A count of 1 shows that the override was merged into the component already there and did not
  // add a second.
  EXPECT_EQ(inner->gameObject()->GetComponents<TestHolder>().size(), 1u);
  EXPECT_EQ(inner->gameObject()->GetComponent<TestHolder>()->count, 7);
  auto* child = inner->Find("Child")->gameObject()->GetComponent<TestHolder>();
  EXPECT_EQ(child->count, 9);
  // "/" in the inner file means the inner file's root.
  EXPECT_EQ(child->target.get(), inner->gameObject());
}

TEST_F(PrefabTest, InstantiateCloneRemapsReferencesInsideTheTree) {
  GameObject* original = Prefabs::Instantiate(world, "prefabs/holder.json");
  GameObject* copy = world.Instantiate(original);
  auto* h = copy->GetComponent<TestHolder>();
  EXPECT_EQ(h->count, 3);
  EXPECT_EQ(h->target.get(), copy->transform()->Find("Child")->gameObject());
  // others[1] points at its own holder, so the copy must point at itself and not at the original.
  EXPECT_EQ(h->others[1].get(), h);
}

TEST_F(PrefabTest, InASceneFileASlashPathStartsAtTheSceneRootsButAPrefabKeepsItsOwnRoot) {
  world.SetSceneBuilder([](World& w, const std::string& name) {
    return Prefabs::BuildScene(w, "scenes/" + name + ".json");
  });
  ASSERT_TRUE(world.LoadSceneNow("root_refs")) << Prefabs::lastError();
  auto find = [&](const std::string& root, const std::string& path) {
    for (GameObject* r : world.activeScene().rootObjects())
      if (r->name == root) return r->transform()->Find(path)->gameObject();
    // The cast gives both returns the type GameObject*, which the lambda's deduced return type
    // needs.
    return static_cast<GameObject*>(nullptr);
  };
  // B/Holder reaches an object under another root, A, through a scene path, while the prefab
  // placed in C still resolves to its own root there.
  EXPECT_EQ(find("B", "Holder")->GetComponent<TestHolder>()->target.get(), find("A", "Child"));
  EXPECT_EQ(find("C", "FromPrefab/Child")->GetComponent<TestHolder>()->target.get(),
            find("C", "FromPrefab"));
}

TEST_F(PrefabTest, BadDataIsOneClearErrorAndLeavesNothingBehind) {
  struct Case {
    const char* file;
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {"prefabs/bad_type.json", {"prefabs/bad_type.json", "'X'", "NoSuchThing"}},
      {"prefabs/bad_field.json",
       {"prefabs/bad_field.json", "'X/Y'", "field 'TestHolder.cuont': unknown field"}},
      {"prefabs/bad_value.json",
       {"prefabs/bad_value.json", "'X'", "field 'TestHolder.count': ", "number"}},
      {"prefabs/bad_ref.json",
       {"prefabs/bad_ref.json", "'X'", "field 'TestHolder.target'", "../Nowhere"}},
      {"prefabs/bad_position.json", {"prefabs/bad_position.json", "'X/Y'", "'position': "}},
      {"prefabs/bad_layer.json", {"prefabs/bad_layer.json", "'X'", "'layer': must be 0..31"}},
      {"prefabs/bad_nested.json", {"prefabs/bad_nested.json", "prefabs/missing.json"}},
      {"prefabs/bad_json.json", {"prefabs/bad_json.json", "JSON"}},
      {"prefabs/absent.json", {"prefabs/absent.json"}},
      {"../outside.json", {"outside the data folder"}},
  };
  for (const Case& c : cases) {
    // Cleared for each file, so the single message counted below belongs to that file. The assert
    // ends the test if there is none, as logged[0] is read next.
    logged.clear();
    EXPECT_EQ(Prefabs::Instantiate(world, c.file), nullptr) << c.file;
    ASSERT_EQ(logged.size(), 1u) << c.file;
    for (const auto& m : c.mentions)
      EXPECT_NE(logged[0].find(m), std::string::npos) << c.file << ": " << logged[0];
    // Objects made before the error was found must be gone as well, or they would count against
    // the next file too.
    EXPECT_EQ(world.objectCount(), 0u) << c.file;
  }
}

}  // namespace
}  // namespace engine
