/*
 * Steps a LoadingController frame by frame to find when it switches scenes. The switch needs a
 * finished bar, a started SDK and a hidden consent screen, and the tests hold back one of these at
 * a time. A hook after each update drives the tweens and, while sdkRunning is set, the SDK; the
 * scene builder only records the requested name, which FramesUntilSwitch watches for.
 */
#include <gtest/gtest.h>

#include "engine/platform/LocalPublisherSdk.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/LoadingController.h"
#include "game/services/OrlecSdk.h"

namespace game {
namespace {

class LoadingControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::tween::Reset();
    OrlecSdk::SetSdk(&sdk);
    world.AddHook(engine::World::Phase::AfterUpdate, 0, [this] {
      engine::tween::Update(engine::Time::deltaTime, engine::Time::unscaledDeltaTime);
      // Without ticks the SDK cannot finish starting, which is how a test holds it back.
      if (sdkRunning) sdk.Tick(engine::Time::unscaledDeltaTime);
    });
    world.SetSceneBuilder([this](engine::World&, const std::string& name) {
      loadedScenes.push_back(name);
      return true;
    });
    // Creation is held until the controller's fields are assigned, so it does not start with empty
    // references.
    world.SuspendCreation();
    engine::GameObject* bar = world.CreateGameObject("Bar");
    bar->AddComponent<engine::RectTransform>();
    image = bar->AddComponent<engine::Image>();
    image->type = engine::Image::Type::Filled;
    image->fillAmount = 0;
    consent = world.CreateGameObject("Consent");
    consent->SetActive(false);
    loading = world.CreateGameObject("Loading")->AddComponent<LoadingController>();
    loading->fill_image = image;
    loading->orlec_gdpr_ui = consent;
    world.ResumeCreation();
  }
  void TearDown() override {
    engine::tween::Reset();
    OrlecSdk::SetSdk(nullptr);
  }
  // Runs frames until the scene switch is issued; the number of frames it took, or -1.
  int FramesUntilSwitch(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      world.Frame(1.f / 60.f);
      // A scene recorded earlier also counts, so a second call after a switch would return 1.
      if (!loadedScenes.empty()) return frame;
    }
    return -1;
  }

  engine::World world;
  engine::LocalPublisherSdk sdk;
  bool sdkRunning = true;
  engine::Image* image = nullptr;
  engine::GameObject* consent = nullptr;
  LoadingController* loading = nullptr;
  std::vector<std::string> loadedScenes;
};

TEST_F(LoadingControllerTest, SwitchesToTheGameSceneOnceTheBarIsFull) {
  // 68 frames are about 1.13 s, half of the 2.25 s the bar takes, hence a fill near 0.5. The
  // switch is then due around frame 135.
  for (int i = 0; i < 68; ++i) world.Frame(1.f / 60.f);
  EXPECT_NEAR(image->fillAmount, 0.5f, 0.02f);
  EXPECT_FALSE(loading->ui_loading_finished);
  EXPECT_EQ(engine::Time::targetFrameRate, 60);
  int frames = FramesUntilSwitch(120);
  ASSERT_GT(frames, 0);
  EXPECT_NEAR(68 + frames, 2.25f * 60, 3);
  EXPECT_EQ(loadedScenes, std::vector<std::string>{"GameScene"});
}

TEST_F(LoadingControllerTest, WaitsWhileTheConsentScreenIsShowing) {
  consent->SetActive(true);
  // 300 frames are 5 s, well past the bar's 2.25 s, so the consent screen alone is left to block
  // the switch.
  EXPECT_EQ(FramesUntilSwitch(300), -1);
  EXPECT_TRUE(loading->ui_loading_finished);
  EXPECT_TRUE(sdk.IsInitialized());
  consent->SetActive(false);
  EXPECT_EQ(FramesUntilSwitch(1), 1);
}

TEST_F(LoadingControllerTest, WaitsForTheSdk) {
  sdkRunning = false;
  EXPECT_EQ(FramesUntilSwitch(300), -1);
  EXPECT_EQ(image->fillAmount, 1.f);
  sdkRunning = true;
  int frames = FramesUntilSwitch(60);
  // The SDK's startup time begins counting only now, since it got no ticks during the first 300
  // frames.
  EXPECT_NEAR(frames, engine::LocalPublisherSdk::kStartupSeconds * 60, 2);
}

TEST_F(LoadingControllerTest, ALostProgressBarDoesNotStallTheLoading) {
  world.DestroyImmediate(image->gameObject());
  // The limit of 200 leaves room beyond the roughly 135 frames a normal load takes.
  EXPECT_GT(FramesUntilSwitch(200), 0);
}

}  // namespace
}  // namespace game
