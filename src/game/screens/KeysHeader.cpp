/*
 * Keeps the key slots in step with the saved key count minus the keys still in flight.
 * UpdateAmount recounts and passes the result to SetAmount, which repaints the slots and bounces
 * the newest one when the count has grown since lastAmount. It runs at Start and again whenever a
 * key lands, through OnKeyReachedUI.
 */
#include "game/screens/KeysHeader.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/UITweens.h"
#include "game/audio/Audio.h"
#include "game/audio/SoundEffect.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelController.h"
#include "game/play/Key.h"
#include "game/services/OrlecConfigAccess.h"
#include "game/services/StaticHelper.h"

namespace game {

SNIP_REGISTER_COMPONENT(KeysHeader);

namespace {
constexpr float kBounceDuration = 0.1f;
constexpr float kBounceStrength = 0.2f;
constexpr int kBounceVibrato = 10;
}  // namespace

void KeysHeader::describe(engine::FieldVisitor& v) {
  v.field("spriteFull", spriteFull);
  v.field("spriteEmpty", spriteEmpty);
  v.field("colorFull", colorFull);
  v.field("colorEmpty", colorEmpty);
  v.field("container", container);
}

void KeysHeader::Start() { UpdateAmount(); }

bool KeysHeader::IsUnlocked() {
  if (GameController* controller = StaticHelper::gameController)
    if (controller->data.numChestRoomsSeen > 0 || controller->data.totalPickedUpKeys > 0)
      return true;
  LevelController* levels = StaticHelper::levelController;
  const std::vector<int> firstLevels = OrlecConfigAccess::GetGameplayKeyCooldownFirstLevels();
  // Without a first key level the header waits for the first picked-up key.
  if (!levels || firstLevels.empty()) return false;
  // levelIndex counts from 0: with a first key level of 3, index 2 is the first to pass.
  return levels->data.levelIndex + 1 >= firstLevels.front();
}

int KeysHeader::GetCurrentAmount() const {
  GameController* controller = StaticHelper::gameController;
  int amount = controller ? controller->data.keys : 0;
  // The saved count already includes keys in flight, so each is taken off again: 2 saved with 1
  // flying gives 1.
  for (const Key* key : world().FindObjectsOfType<Key>())
    if (key->IsPickedUpAndFlying()) --amount;
  return std::clamp(amount, 0, MAX_KEYS);
}

void KeysHeader::SetAmount(int amount) {
  if (container) {
    const auto& slots = container->transform()->children();
    for (size_t i = 0; i < slots.size(); ++i) {
      auto* image = slots[i]->gameObject()->GetComponentInChildren<engine::Image>(true);
      if (!image) continue;
      const bool full = static_cast<int>(i) < amount;
      image->sprite = full ? spriteFull : spriteEmpty;
      image->color = full ? colorFull : colorEmpty;
    }
  }
  // lastAmount starts at MAX_KEYS, so the first refresh from Start cannot bounce. Later, going
  // from 1 to 2 bounces slot 1, the one just filled.
  if (amount > lastAmount) BounceIcon(Slot(amount - 1));
  lastAmount = amount;
}

void KeysHeader::UpdateAmount() { SetAmount(GetCurrentAmount()); }

engine::Transform* KeysHeader::KeyCounter() const {
  return container ? container->transform() : nullptr;
}

void KeysHeader::OnKeyReachedUI() {
  // The landed key must have stopped reporting itself as flying by now, or the recount would still
  // leave it out.
  UpdateAmount();
  Audio* audio = StaticHelper::audio;
  if (audio && audio->chestKeyCounter) audio->chestKeyCounter->Play();
}

engine::Transform* KeysHeader::GetTransformForAmount() const {
  const int amount = GetCurrentAmount();
  return amount == 0 ? nullptr : Slot(amount - 1);
}

void KeysHeader::BounceIcon(engine::Transform* icon) {
  if (!icon) return;
  // Finishes a bounce still running, so that the new punch does not start from a half-scaled icon.
  if (bounceIconTween && bounceIconTween->IsActive()) bounceIconTween->Complete();
  bounceIconTween =
      engine::UITweens::PunchScale(icon, {kBounceStrength, kBounceStrength, kBounceStrength},
                                   kBounceDuration, kBounceVibrato, 1)
          ->SetUpdate(true);
}

engine::Transform* KeysHeader::Slot(int index) const {
  if (!container || index < 0) return nullptr;
  const auto& slots = container->transform()->children();
  return index < static_cast<int>(slots.size()) ? slots[index] : nullptr;
}

}  // namespace game
