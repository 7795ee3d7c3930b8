/*
 * Checks how presets and skins reach the renderers and which materials may be written to in doing
 * so. Make() builds a VisualController from JSON fields on a world that already holds the camera
 * rig, registers it and runs one frame, after which its presets are applied and its record is
 * saved. The preset tests then step through the lists and compare materials with preset fields.
 * The skin tests dress balls and cans and check that the loaded skin assets keep their own
 * materials unchanged.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "game/levels/CameraController.h"
#include "game/unlocks/BallVisual.h"
#include "game/unlocks/BallVisualData.h"
#include "game/unlocks/TargetVisual.h"
#include "game/unlocks/TargetVisualData.h"
#include "game/unlocks/VisualController.h"

namespace game {
namespace {

// Three entries, so that stepping back from index 0 and stepping forward to 1 lead to different
// presets.
const nlohmann::json kThreePresets = {"presets/visual/sunrise.json", "presets/visual/lagoon.json",
                                      "presets/visual/lavender.json"};

class VisualControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    PersistentData::SetStore(&store);
    // The rig comes first, because the controller's background and backdrop pattern are shown by
    // renderers under its camera.
    rig = engine::Prefabs::Instantiate(world, "presets/camera_rig.json");
    StaticHelper::cameraController = rig->GetComponent<CameraController>();
  }
  void TearDown() override {
    StaticHelper::cameraController.reset();
    StaticHelper::visualController.reset();
    PersistentData::SetStore(nullptr);
    // The material cache belongs to the class and not to a ball, so it would carry over into the
    // next test if it were not cleared.
    BallVisual::ClearMaterialCache();
  }
  // Takes the component's fields as JSON, so a test lists just the presets and materials it needs
  // and leaves the others unset.
  VisualController* Make(nlohmann::json fields) {
    fields["type"] = "VisualController";
    // The braces around fields make "components" an array with one entry.
    engine::GameObject* o = engine::Prefabs::InstantiateJson(
        world, {{"name", "Visuals"}, {"components", {fields}}}, "test");
    EXPECT_NE(o, nullptr) << engine::Prefabs::lastError();
    auto* visuals = o->GetComponent<VisualController>();
    StaticHelper::visualController = visuals;
    // The tests rely on this frame: once it has run, they expect presets to be applied and the
    // record to be saved.
    world.Frame(1.f / 60);
    return visuals;
  }
  engine::MeshRenderer* RigRenderer(const char* path) {
    return rig->transform()->Find(path)->gameObject()->GetComponent<engine::MeshRenderer>();
  }
  // Gives an empty object when nothing has been saved, so parsing does not fail on an empty
  // string.
  nlohmann::json Saved() {
    return nlohmann::json::parse(store.GetString(VisualController::DATA_KEY, "{}"));
  }
  engine::MemoryPreferenceStore store;
  engine::World world;
  engine::GameObject* rig = nullptr;
};

TEST_F(VisualControllerTest, FreshStartSavesEnvironmentPresetZero) {
  Make({{"visualPresets", kThreePresets},
        {"environmentPresets",
         {"presets/environment/classic.json", "presets/environment/ember.json"}}});
  EXPECT_EQ(store.GetString(VisualController::DATA_KEY, ""),
            R"({"visualPresetId":0,"environmentPresetId":0})");
}

// The saved visual index 7 wraps in a list of three: 7 mod 3 = 1. The saved environment index 2
// would be valid, yet it is replaced by 0, in the store as well.
TEST_F(VisualControllerTest, SavedIndexWrapsIntoTheListAndTheEnvironmentAlwaysStartsAtZero) {
  store.SetString(VisualController::DATA_KEY, R"({"visualPresetId":7,"environmentPresetId":2})");
  VisualController* v =
      Make({{"visualPresets", kThreePresets},
            {"environmentPresets",
             {"presets/environment/classic.json", "presets/environment/ember.json",
              "presets/environment/harbour.json"}}});
  EXPECT_EQ(v->currentVisualPreset, v->visualPresets[1].get());
  EXPECT_EQ(v->currentEnvironmentPreset, v->environmentPresets[0].get());
  EXPECT_EQ(Saved()["environmentPresetId"], 0);
}

TEST_F(VisualControllerTest, SteppingWrapsBothWaysAndIsNotSaved) {
  VisualController* v =
      Make({{"visualPresets", kThreePresets},
            {"environmentPresets",
             {"presets/environment/classic.json", "presets/environment/ember.json"}}});
  nlohmann::json saved = Saved();
  // From 0, one step back in a list of three lands on 2, and one step forward returns to 0. With
  // two environments the same steps give 1 and 0.
  v->PreviousVisualPreset();
  EXPECT_EQ(v->data.visualPresetId, 2);
  EXPECT_EQ(v->currentVisualPreset, v->visualPresets[2].get());
  v->NextVisualPreset();
  EXPECT_EQ(v->currentVisualPreset, v->visualPresets[0].get());
  v->PreviousEnvironmentPreset();
  EXPECT_EQ(v->data.environmentPresetId, 1);
  v->NextEnvironmentPreset();
  EXPECT_EQ(v->data.environmentPresetId, 0);
  EXPECT_EQ(Saved(), saved);
}

TEST_F(VisualControllerTest, PresetsWriteSharedMaterialsAndTheBackgroundsOwnCopy) {
  engine::MaterialPtr background =
      engine::MaterialLibrary::Load("presets/materials/background.json");
  // Read before the controller exists, so the comparison below would notice a preset colour
  // written into the library's material.
  engine::Color assetBottom = background->GetColor("_Color");
  VisualController* v = Make({{"visualPresets", kThreePresets},
                              {"environmentPresets", {"presets/environment/ember.json"}},
                              {"backgroundMat", "presets/materials/background.json"},
                              {"obstaclesMat", "presets/materials/obstacles.json"},
                              {"obstacleMatStatic", "presets/materials/obstacle_static.json"}});
  auto* renderer = RigRenderer("Camera/Background");
  // The renderer has to show the controller's copy itself; with a further copy, later preset
  // changes would not be visible.
  EXPECT_EQ(renderer->sharedMaterial(), v->backgroundMat);
  EXPECT_NE(v->backgroundMat, background);
  v->NextVisualPreset();
  // "_Color2" takes the top colour of the background and "_Color" the bottom one.
  EXPECT_EQ(v->backgroundMat->GetColor("_Color2"), v->visualPresets[1]->backgroundColorTop);
  EXPECT_EQ(v->backgroundMat->GetColor("_Color"), v->visualPresets[1]->backgroundColorBot);
  EXPECT_EQ(background->GetColor("_Color"), assetBottom);
  EXPECT_EQ(v->obstaclesMat->mainTexture(), v->visualPresets[1]->obstaclesTexture);
  // The static obstacles take their colour from the environment preset, not the visual one, so
  // stepping the visual preset leaves it as it was.
  EXPECT_EQ(v->obstacleMatStatic->GetColor("_Color"),
            v->environmentPresets[0]->obstacleLinesStaticA);
}

TEST_F(VisualControllerTest, TheBackdropPatternAndMovingObstaclesWearTheEnvironmentPreset) {
  VisualController* v = Make(
      {{"visualPresets", kThreePresets},
       {"environmentPresets",
        {"presets/environment/classic.json", "presets/environment/harbour.json"}},
       {"environmentMaterial", "presets/materials/environment.json"},
       {"movingObstacleMat", "presets/materials/moving_obstacle.json"}});
  auto* pattern = RigRenderer("Camera/BackdropPattern");
  ASSERT_NE(pattern, nullptr);
  EXPECT_TRUE(pattern->backdrop);
  EXPECT_EQ(pattern->sharedMaterial(), v->environmentMaterial);
  // The first pass checks the preset applied at start. The call at the end of the loop moves on to
  // the second preset for the next pass, and its last run wraps back to the first.
  for (int step = 0; step < 2; ++step) {
    const EnvironmentPreset& preset = *v->environmentPresets[step];
    // Without this check a missing texture would compare equal to an unset one, and the test would
    // pass with nothing shown.
    ASSERT_NE(preset.environmentTexture, nullptr);
    EXPECT_EQ(pattern->sharedMaterial()->mainTexture(), preset.environmentTexture);
    EXPECT_EQ(v->movingObstacleMat->mainTexture(), preset.movingObstacleTexture);
    v->NextEnvironmentPreset();
  }
}

TEST_F(VisualControllerTest, MissingMaterialsAreSkippedAndTheEventStillFires) {
  VisualController* v = Make({{"visualPresets", kThreePresets}});
  int raised = 0;
  // Added after Make(), so the event from the first application is not counted.
  v->OnVisualApplied.Add([&] { ++raised; });
  // Stepping the preset must cope with an empty material pointer and still raise the event, as
  // listeners depend on it.
  v->backgroundMat.reset();
  v->NextVisualPreset();
  v->NextEnvironmentPreset();  // no environment list: nothing happens
  EXPECT_EQ(raised, 1);
}

class SkinTest : public VisualControllerTest {
 protected:
  // Builds a ball by hand, with the mesh filter and renderer wired into the component as
  // ApplyVisualData expects to find them. The layer is what separates a level ball from one shown
  // in the UI.
  BallVisual* Ball(const char* name, int layer) {
    engine::GameObject* o = world.CreateGameObject(name);
    o->setLayer(layer);
    auto* mf = o->AddComponent<engine::MeshFilter>();
    mf->mesh = engine::MeshFactory::Sphere(0.2f);
    auto* mr = o->AddComponent<engine::MeshRenderer>();
    mr->materials = {engine::MaterialLibrary::Load("presets/materials/ball.json")};
    auto* ball = o->AddComponent<BallVisual>();
    ball->mf = mf;
    ball->mr = mr;
    return ball;
  }
};

TEST_F(SkinTest, ApplyBallVisualDressesLevelBallsInOneSharedMaterialButNotUiBalls) {
  VisualController* v = Make({{"visualPresets", kThreePresets}});
  BallVisual* a = Ball("BallA", 0);
  // Layers 0 and 8 both count as level balls; what matters is being off the UI layer.
  BallVisual* b = Ball("BallB", 8);
  BallVisual* display = Ball("DisplayBall", BallVisual::UI_LAYER);
  engine::MaterialPtr displayBefore = display->mr->sharedMaterial();
  BallVisualDataPtr zebra = BallVisualData::Load("ball_zebra");
  ASSERT_NE(zebra, nullptr);
  // No ball is passed in: the controller finds the ones in the world and skips those on the UI
  // layer.
  v->ApplyBallVisual(zebra.get());
  EXPECT_EQ(a->mr->sharedMaterial(), b->mr->sharedMaterial());
  EXPECT_EQ(a->mr->sharedMaterial()->mainTexture(), zebra->texture);
  EXPECT_EQ(display->mr->sharedMaterial(), displayBefore);
  // A skin without mesh, material or texture changes nothing; no skin changes nothing.
  engine::MeshPtr mesh = a->mf->mesh;
  // A default skin is not the same as null: its fields are unset, so each part of the ball must
  // stay as it is.
  BallVisualData empty;
  a->ApplyVisualData(&empty);
  a->ApplyVisualData(nullptr);
  EXPECT_EQ(a->mf->mesh, mesh);
  EXPECT_EQ(a->mr->sharedMaterial()->mainTexture(), zebra->texture);
  // A new skin clears the cache, so its balls get a fresh material.
  engine::MaterialPtr zebraMaterial = a->mr->sharedMaterial();
  v->ApplyBallVisual(zebra.get());
  // Applying the same skin again is enough to renew the material. Holding zebraMaterial keeps the
  // old one alive, so the new one cannot reuse its address and compare equal by chance.
  EXPECT_NE(a->mr->sharedMaterial(), zebraMaterial);
  EXPECT_EQ(a->mr->sharedMaterial(), b->mr->sharedMaterial());
}

// The order matters: a texture set first would be lost when the skin's material replaces the one
// it was set on.
TEST_F(SkinTest, MaterialSkinsReplaceTheMaterialBeforeTheTextureIsApplied) {
  BallVisual* a = Ball("BallA", 0);
  BallVisualDataPtr gold = BallVisualData::Load("ball_gold");
  ASSERT_NE(gold, nullptr);
  ASSERT_NE(gold->material, nullptr);
  a->ApplyVisualData(gold.get());
  EXPECT_EQ(a->mr->sharedMaterial()->GetFloat("_Glossiness"),
            gold->material->GetFloat("_Glossiness"));
  EXPECT_EQ(a->mr->sharedMaterial()->mainTexture(), gold->texture);
  // The texture went onto the ball's own copy. Written into the skin's material, it would show on
  // anything else that uses that material.
  EXPECT_EQ(gold->material->mainTexture(), nullptr);
}

TEST_F(SkinTest, CansRebuildTheirVisualCrushAndTakeTheirOwnCrushedMaterial) {
  engine::GameObject* holder = world.CreateGameObject("Visual");
  auto* can = holder->AddComponent<TargetVisual>();
  TargetVisualDataPtr cola = TargetVisualData::Load("can_cola");
  ASSERT_NE(cola, nullptr);
  can->ApplyVisualData(cola.get());
  // Applying a skin creates the visual object and fills in these references, which the lines below
  // depend on.
  ASSERT_TRUE(can->visual && can->meshFilter && can->meshRenderer);
  EXPECT_EQ(can->meshRenderer->sharedMaterial()->mainTexture(), cola->texture);
  // The crushed texture is set on a copy, so the skin's own crushed material stays without a
  // texture, as checked two lines down.
  EXPECT_NE(can->crushedMaterial, cola->crushedMaterial);
  EXPECT_EQ(can->crushedMaterial->mainTexture(), cola->crushedTexture);
  EXPECT_EQ(cola->crushedMaterial->mainTexture(), nullptr);

  std::set<engine::Mesh*> crushed;
  for (const auto& m : cola->collidedMeshes) crushed.insert(m.get());
  // Three distinct meshes are needed for the loop to mean anything, since Crush() may choose a
  // different one on each call.
  ASSERT_EQ(crushed.size(), 3u);
  for (int i = 0; i < 10; ++i) {
    can->Crush();
    EXPECT_TRUE(crushed.count(can->meshFilter->mesh.get()));
  }
  can->ApplyDestroyedMaterial();
  EXPECT_EQ(can->meshRenderer->sharedMaterial(), can->crushedMaterial);

  // Kept purely to compare addresses; the object is gone after the next frame and must not be used
  // through this pointer.
  engine::GameObject* first = can->visual;
  // A copy, so clearing the meshes does not alter the loaded skin.
  TargetVisualData plain = *cola;
  plain.collidedMeshes.clear();
  can->ApplyVisualData(&plain);
  // The old visual may stay in place until a frame has run, so the children are counted after one.
  world.Frame(1.f / 60);
  EXPECT_EQ(holder->transform()->childCount(), 1);
  EXPECT_NE(can->visual.get(), first);
  engine::MeshPtr upright = can->meshFilter->mesh;
  // Without crushed meshes Crush() keeps the upright mesh, and applying a null skin also leaves it
  // alone.
  can->Crush();
  EXPECT_EQ(can->meshFilter->mesh, upright);
  can->ApplyVisualData(nullptr);
  EXPECT_EQ(can->meshFilter->mesh, upright);
}

}  // namespace
}  // namespace game
