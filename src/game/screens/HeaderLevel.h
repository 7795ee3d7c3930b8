#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelCreatedListener.h"
#include "game/ui/UIHeader.h"

namespace game {

// The centre header naming the level being played ("LEVEL 12"). It never fades: shown or
// hidden, its alpha switches at once.
class HeaderLevel : public UIHeader, public LevelCreatedListener {
 public:
  engine::Ref<engine::Text> levelLabel;

  void describe(engine::FieldVisitor& v) override;
  // Rewrites the label for the level controller's current level.
  void LevelCreated() override;
  void ShowAnimation(bool withAnimation) override;
  void HideAnimation(bool withAnimation) override;
};

}  // namespace game
