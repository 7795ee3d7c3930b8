/*
 * Pops a screen part in by scaling it from zero to one.
 */
#include "game/screens/ScreenPopIn.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITweens.h"

namespace game {

void ScreenPopIn::Play(engine::GameObject* object, float delay, bool withAnimation, float duration,
                       float period) {
  if (!object) return;
  engine::Transform* transform = object->transform();
  // Needed without animation too: a pop still running would overwrite the full size set below.
  engine::tween::Kill(transform);
  if (!withAnimation) {
    transform->setLocalScale(engine::Vector3::one());
    return;
  }
  transform->setLocalScale(engine::Vector3::zero());
  // The part stays at zero scale, and so unseen, until the delay has passed.
  engine::UITweens::Scale(transform, 1, duration)
      ->SetDelay(delay)
      ->SetEase(engine::tween::Ease::OutElastic, AMPLITUDE, period)
      ->SetUpdate(true);
}

}  // namespace game
