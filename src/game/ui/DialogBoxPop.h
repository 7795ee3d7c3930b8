#pragma once
#include <functional>

#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

// Brings a dialog's box in. Without animation it is put at full size and `shown` runs at once
// (a box left at nothing by an animated hide must not stay invisible); otherwise it grows from
// nothing over `duration`, unaffected by slow motion, and `shown` runs when it is in place. The
// returned tween is there for the caller's ease; it is null when there is none.
engine::tween::TweenerPtr<engine::Vector3> PopInDialogBox(engine::Transform* box,
                                                          bool withAnimation, float duration,
                                                          std::function<void()> shown);

}  // namespace game
