#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenBase.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/play/KeyTarget.h"
#include "game/ui/UIHeader.h"

namespace game {

// Three key slots, filled or empty. A slot fills (and bounces) only once its key has landed: a
// key that was picked up and is still flying here is not counted yet.
class KeysHeader : public UIHeader, public KeyTarget {
 public:
  static constexpr int MAX_KEYS = 3;

  std::string spriteFull = "key";
  std::string spriteEmpty = "key";
  engine::Color colorFull = engine::Color::white();
  engine::Color colorEmpty = engine::Color::white();
  engine::Ref<engine::RectTransform> container;
  engine::tween::TweenPtr bounceIconTween;
  int lastAmount = MAX_KEYS;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;

  // Keys are part of the game for this player: a chest room was seen, a key was picked up, or
  // the current level has reached the first key level.
  static bool IsUnlocked();
  int GetCurrentAmount() const;
  void SetAmount(int amount);
  void UpdateAmount();
  engine::Transform* KeyCounter() const override;
  void OnKeyReachedUI() override;
  engine::Transform* GetTransformForAmount() const;
  void BounceIcon(engine::Transform* icon);

 private:
  engine::Transform* Slot(int index) const;
};

}  // namespace game
