#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

// The loading scene: fills the progress bar over 2.25 seconds and then switches to the game
// scene, once the publisher SDK is up and its consent screen is not showing.
class LoadingController : public engine::Component {
 public:
  static constexpr float kFillSeconds = 2.25f;
  static constexpr const char* kGameScene = "GameScene";

  // Authored: the progress bar (a filled image) and the SDK's consent screen object.
  engine::Ref<engine::Image> fill_image;
  engine::Ref<engine::GameObject> orlec_gdpr_ui;
  bool ui_loading_finished = false;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  bool loading = false;
  bool started_loading_banner = false;
};

}  // namespace game
