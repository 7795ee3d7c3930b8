#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/ui/UIHeader.h"

namespace game {

// The gem total. Won gems are credited at once; the shown number then counts up as the fly-in
// gems land, never above the saved total.
class GemsHeader : public UIHeader, public GameController::GemsCounter {
 public:
  engine::Ref<engine::Text> gemsLabel;
  int visualAmount = 0;
  // Set before gems fly in behind a screen that shows this header, so that the count-up is not
  // overwritten; the next show skips its refresh once and clears it.
  bool noUpdateNext = false;

  void describe(engine::FieldVisitor& v) override;
  void Show(bool withAnimation, bool popover) override;
  void ShowAnimation(bool withAnimation) override;
  void HideAnimation(bool withAnimation) override;

  void SetValue(int value, bool withAnimation) override;
  void UpdateValue();
  void AddAmount(int amount, bool withAnimation);

 private:
  static int SavedTotal();
  void WriteLabel();
};

}  // namespace game
