/*
 * Checks that each change of visual preset makes RandomizeTexture put one of its textures on the
 * renderer's material, and that it leaves the shared material alone. The preference store and the
 * visual controller are reached through globals, so both are set before the object wakes. They are
 * cleared again at the end, because the store and the world are locals of the test.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "game/play/RandomizeTexture.h"
#include "engine/math/GameRandom.h"
#include "game/unlocks/VisualController.h"

namespace game {
namespace {

TEST(RandomizeTextureTest, EveryThemeApplicationRerollsTheTexture) {
  engine::MemoryPreferenceStore store;
  PersistentData::SetStore(&store);
  GameRandom::Seed(5);
  engine::World world;
  auto* visuals = engine::Prefabs::Instantiate(world, "presets/visual_controller.json")
                      ->GetComponent<VisualController>();
  StaticHelper::visualController = visuals;

  engine::GameObject* rock = world.CreateGameObject("Rock");
  // The object stays inactive until its material and textures are in place, and only then is
  // switched on.
  rock->SetActive(false);
  auto* renderer = rock->AddComponent<engine::MeshRenderer>();
  auto shared = std::make_shared<engine::Material>("Lit");
  renderer->materials = {shared};
  auto* randomize = rock->AddComponent<RandomizeTexture>();
  for (int i = 0; i < 4; ++i)
    randomize->textures.push_back(std::make_shared<engine::Texture>(1, 1));
  rock->SetActive(true);

  std::set<engine::Texture*> seen;
  for (int i = 0; i < 24; ++i) {
    visuals->NextVisualPreset();
    engine::Texture* t = renderer->sharedMaterial()->mainTexture().get();
    ASSERT_NE(t, nullptr);
    seen.insert(t);
  }
  // A new texture is not demanded in every round, only two different ones over 24.
  EXPECT_GT(seen.size(), 1u);
  EXPECT_EQ(shared->mainTexture(), nullptr);  // the object's own material changes

  randomize->textures.clear();
  engine::MaterialPtr before = renderer->sharedMaterial();
  randomize->Randomize();
  EXPECT_EQ(renderer->sharedMaterial(), before);
  StaticHelper::visualController.reset();
  PersistentData::SetStore(nullptr);
}

}  // namespace
}  // namespace game
