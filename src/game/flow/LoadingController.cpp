/*
 * Animates the progress bar with a tween and polls each frame until the game scene may load. Start
 * launches the tween and raises the loading flag, and the tween's completion sets
 * ui_loading_finished. Update then needs that flag and an initialized SDK at the same time, and
 * holds everything back while the consent object is active.
 */
#include "game/flow/LoadingController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/services/OrlecSdk.h"

namespace game {

SNIP_REGISTER_COMPONENT(LoadingController);

void LoadingController::describe(engine::FieldVisitor& v) {
  v.field("fill_image", fill_image);
  v.field("orlec_gdpr_ui", orlec_gdpr_ui);
}

void LoadingController::Start() {
  engine::Time::targetFrameRate = 60;
  // The bar's value lives here, so a missing or destroyed image does not stall the loading.
  auto fill = std::make_shared<float>(fill_image ? fill_image->fillAmount : 0.f);
  // Linked to the component's lifetime because the callbacks capture this and must not run once it
  // is gone.
  engine::tween::To([fill] { return *fill; },
                    [this, fill](float amount) {
                      *fill = amount;
                      if (fill_image) fill_image->fillAmount = amount;
                    },
                    1.f, kFillSeconds)
      ->SetEase(engine::tween::Ease::Linear)
      ->SetLink(lifetime())
      ->OnComplete([this] { ui_loading_finished = true; });
  loading = true;
}

void LoadingController::Update() {
  if (!loading) return;
  if (orlec_gdpr_ui && orlec_gdpr_ui->activeInHierarchy()) return;
  engine::PublisherSdk& sdk = OrlecSdk::Sdk();
  if (!started_loading_banner && sdk.IsInitialized()) started_loading_banner = true;
  if (ui_loading_finished && started_loading_banner && sdk.IsInitialized()) {
    // Lowered before the load so that any later update returns at the top and the scene is
    // requested once.
    loading = false;
    world().LoadScene(kGameScene);
  }
}

}  // namespace game
