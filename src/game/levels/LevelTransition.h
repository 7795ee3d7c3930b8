#pragma once
#include <functional>

#include "engine/render/Material.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The full-screen wipe between levels: it covers the screen, switches the visual preset and
// lets the caller rebuild the level while covered, holds, then uncovers.
class LevelTransition : public engine::Component {
 public:
  static constexpr float COVER_DURATION = 0.35f;
  static constexpr float HOLD_DURATION = 0.15f;
  static constexpr float UNCOVER_DURATION = 0.35f;

  // The full-screen image; its material has "_Forward" and "_MorphRatio" (0 clear, 1 covered).
  engine::Ref<engine::ScreenOverlay> transitionImg;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;

  // `onHide` runs once while the screen is covered, `onDone` after it is clear again.
  void DOTransition(std::function<void()> onHide, std::function<void()> onDone);
  // This transition's own copy of the image's material.
  const engine::MaterialPtr& material() const { return mat_; }

 private:
  engine::GameObject* transitionObject() const;
  engine::MaterialPtr mat_;
  bool running_ = false;
};

}  // namespace game
