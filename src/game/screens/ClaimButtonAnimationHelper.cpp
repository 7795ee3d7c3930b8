/*
 * Restarts an endless scale tween each time the component is enabled, with its target size and
 * timing taken from the header's constants.
 */
#include "game/screens/ClaimButtonAnimationHelper.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITweens.h"

namespace game {

SNIP_REGISTER_COMPONENT(ClaimButtonAnimationHelper);

using engine::tween::Ease;
using engine::tween::LoopType;

void ClaimButtonAnimationHelper::OnEnable() {
  engine::Transform* button = transform();
  // Killing and resetting first stops loops stacking on re-enable and makes each start from full
  // size.
  engine::tween::Kill(button);
  button->setLocalScale({1, 1, 1});
  engine::UITweens::Scale(button, BREATHE_SCALE, BREATHE_DURATION)
      ->SetEase(Ease::InOutSine)
      ->SetLoops(-1, LoopType::Yoyo)
      ->SetUpdate(true);
}

}  // namespace game
