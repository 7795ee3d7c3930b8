/*
 * Shows a dialog box at once or by a scale tween, running the callback either way, even without a
 * box.
 */
#include "game/ui/DialogBoxPop.h"

#include <utility>

#include "engine/scene/Transform.h"
#include "engine/tween/UITweens.h"

namespace game {

engine::tween::TweenerPtr<engine::Vector3> PopInDialogBox(engine::Transform* box,
                                                          bool withAnimation, float duration,
                                                          std::function<void()> shown) {
  // An earlier tween on the box would otherwise keep changing the scale set below.
  if (box) engine::tween::Kill(box);
  if (!withAnimation || !box) {
    if (box) box->setLocalScale({1, 1, 1});
    shown();
    return nullptr;
  }
  box->setLocalScale({0, 0, 0});
  auto grow = engine::UITweens::Scale(box, 1, duration);
  grow->SetUpdate(true)->OnComplete(std::move(shown));
  return grow;
}

}  // namespace game
