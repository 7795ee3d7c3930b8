/*
 * Copies a component through World::Instantiate and checks that the copy matches what a trip
 * through JSON would give. The main test component offers its members to a FieldVisitor by name in
 * describe: numbers, text, vectors, lists, nested records and references. The tests set the
 * originals, clone the object, then compare values, follow remapped references or catch the
 * FieldError for a number that is not accepted. A repeated field name and a field with its own
 * setter cover cases where a plain member-by-member copy would differ.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldJson.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

struct Stop {
  float at = 0;
  std::vector<Vector2> points;
  void describe(FieldVisitor& v) {
    v.field("at", at);
    v.field("points", points);
  }
};

// A value only JSON carries: storing it counts, as a setter with side effects would.
struct CountingField final : ValueField {
  CountingField(int& v, int& s) : value(v), sets(s) {}
  nlohmann::json get() const override { return value; }
  void set(const nlohmann::json& j) override {
    value = j.get<int>();
    ++sets;
  }
  int& value;
  int& sets;
};

class CopiedFields : public Component {
 public:
  float speed = 1;
  int count = 0;
  bool on = false;
  std::string label;
  Vector3 offset;
  Color tint;
  std::vector<float> weights;
  std::vector<Stop> stops;
  Stop single;
  Ref<GameObject> target;
  std::vector<Ref<GameObject>> targets;
  int counted = 0;
  // Has no field name of its own in describe, so it is not copied: the copy begins at 0 and counts
  // its own sets.
  int countedSets = 0;
  void describe(FieldVisitor& v) override {
    v.field("speed", speed);
    v.field("count", count);
    v.field("on", on);
    v.field("label", label);
    v.field("offset", offset);
    v.field("tint", tint);
    v.field("weights", weights);
    v.field("stops", stops);
    v.field("single", single);
    v.field("target", target);
    v.field("targets", targets);
    // Made anew on each describe call, so the value and the count live in the component and are
    // reached by reference.
    CountingField countingField(counted, countedSets);
    v.value("counted", countingField);
  }
};
SNIP_REGISTER_COMPONENT(CopiedFields);

// Lists one name twice: JSON keeps the last value for both.
class RepeatedName : public Component {
 public:
  float first = 0, second = 0;
  void describe(FieldVisitor& v) override {
    v.field("value", first);
    v.field("value", second);
  }
};
SNIP_REGISTER_COMPONENT(RepeatedName);

// Needed because -0.f == 0.f holds, so an ordinary comparison would miss a lost sign.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST(FieldCopyTest, ACopyHoldsTheSameBitsAndRemapsReferencesInsideTheTree) {
  World world;
  GameObject* outside = world.CreateGameObject("Outside");
  GameObject* original = world.CreateGameObject("Original");
  GameObject* child = world.CreateGameObject("Child", original->transform());
  auto* fields = original->AddComponent<CopiedFields>();
  fields->speed = -0.f;
  fields->count = -42;
  fields->on = true;
  fields->label = "rope";
  fields->offset = {0.1f, -2.5e-8f, 3};
  fields->tint = {0.3f, 0.2f, 0.1f, 0.7f};
  fields->weights = {0.25f, 1e-7f};
  fields->stops = {{0.5f, {{1, 2}}}, {0.75f, {}}};
  fields->single = {2, {{3, 4}, {5, 6}}};
  fields->target = child;
  // One reference points outside the cloned tree and must stay as it is; the other points inside
  // and must move to the copied child.
  fields->targets = {outside, child};
  fields->counted = 7;

  GameObject* copy = world.Instantiate(original);
  auto* copied = copy->GetComponent<CopiedFields>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(Bits(copied->speed), Bits(-0.f));
  EXPECT_EQ(copied->count, -42);
  EXPECT_TRUE(copied->on);
  EXPECT_EQ(copied->label, "rope");
  EXPECT_EQ(Bits(copied->offset.y), Bits(-2.5e-8f));
  EXPECT_EQ(copied->tint, fields->tint);
  EXPECT_EQ(copied->weights, fields->weights);
  ASSERT_EQ(copied->stops.size(), 2u);
  EXPECT_EQ(copied->stops[0].points, fields->stops[0].points);
  EXPECT_EQ(copied->stops[1].at, 0.75f);
  EXPECT_EQ(copied->single.points, fields->single.points);
  GameObject* copiedChild = copy->transform()->Find("Child")->gameObject();
  EXPECT_EQ(copied->target.get(), copiedChild);
  ASSERT_EQ(copied->targets.size(), 2u);
  EXPECT_EQ(copied->targets[0].get(), outside);
  EXPECT_EQ(copied->targets[1].get(), copiedChild);
  EXPECT_EQ(copied->counted, 7);
  EXPECT_EQ(copied->countedSets, 1);
}

TEST(FieldCopyTest, ANumberOutOfRangeFailsAsTheJsonCopyDoes) {
  World world;
  // Each spoil changes one member of a fresh component, so the reported path can come only from
  // that member. A plain list is named as a whole, while a list of records gives the index and the
  // inner field, as in stops[0].at.
  const struct {
    const char* what;
    void (*spoil)(CopiedFields&);
    const char* field;
  } cases[] = {
      {"float", [](CopiedFields& f) { f.speed = 2e6f; }, "CopiedFields.speed"},
      {"nan", [](CopiedFields& f) { f.speed = std::nanf(""); }, "CopiedFields.speed"},
      {"list",
       [](CopiedFields& f) {
         f.weights = {1, -3e6f};
       },
       "CopiedFields.weights"},
      {"record",
       [](CopiedFields& f) {
         f.stops = {{5e6f, {}}};
       },
       "CopiedFields.stops[0].at"},
  };
  for (const auto& c : cases) {
    GameObject* original = world.CreateGameObject(c.what);
    c.spoil(*original->AddComponent<CopiedFields>());
    try {
      world.Instantiate(original);
      // Reached only if nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << c.what << ": copied";
    } catch (const FieldError& e) {
      EXPECT_EQ(e.field, c.field) << c.what;
    }
  }
}

TEST(FieldCopyTest, ANameListedTwiceCopiesAsJsonDoes) {
  World world;
  GameObject* original = world.CreateGameObject("Original");
  auto* fields = original->AddComponent<RepeatedName>();
  fields->first = 1;
  fields->second = 2;
  auto* copied = world.Instantiate(original)->GetComponent<RepeatedName>();
  // A JSON object has one entry for the name: 1 is written, 2 replaces it, and both members then
  // read 2.
  EXPECT_EQ(copied->first, 2);
  EXPECT_EQ(copied->second, 2);
}

}  // namespace
}  // namespace engine
