#pragma once
// Tween shortcuts for transforms and materials. Each tween targets what it animates (so
// tween::Kill(transform) or tween::Kill(material) stops it) and is linked to its lifetime, so a
// destroyed object or released material is never written again. Game time unless SetUpdate(true).
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

namespace TweenShortcuts {

tween::TweenerPtr<Vector3> Move(Transform* transform, Vector3 end, float duration);
tween::TweenerPtr<Vector3> LocalMove(Transform* transform, Vector3 end, float duration);
// Euler angles (degrees) of the local rotation.
tween::TweenerPtr<Vector3> LocalRotate(Transform* transform, Vector3 endEuler, float duration);
tween::TweenerPtr<Vector3> LocalScale(Transform* transform, Vector3 end, float duration);
// Shakes the local position around where it is and brings it back there.
tween::TweenerPtr<Vector3> ShakePosition(Transform* transform, float duration, float strength,
                                         int vibrato = 10, float randomness = 90,
                                         bool fadeOut = true);
tween::TweenerPtr<Vector3> PunchPosition(Transform* transform, Vector3 punch, float duration,
                                         int vibrato = 10, float elasticity = 1);
// Punches the local Euler angles (degrees).
tween::TweenerPtr<Vector3> PunchRotation(Transform* transform, Vector3 punch, float duration,
                                         int vibrato = 10, float elasticity = 1);

tween::TweenerPtr<float> Float(const MaterialPtr& material, const std::string& property, float end,
                               float duration);
tween::TweenerPtr<Color> ColorTo(const MaterialPtr& material, const std::string& property,
                                 Color end, float duration);
// The alpha of "_Color".
tween::TweenerPtr<float> Fade(const MaterialPtr& material, float endAlpha, float duration);

}  // namespace TweenShortcuts
}  // namespace engine
