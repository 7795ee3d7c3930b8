#pragma once
// Tween shortcuts for interface properties. Each tween targets the object it animates (so
// tween::Kill(object) stops it) and is linked to that object's lifetime (a destroyed object is
// never written again). They run on game time unless SetUpdate(true) is chained.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Transform;

namespace UITweens {

tween::TweenerPtr<float> Fade(CanvasGroup* group, float endAlpha, float duration);
tween::TweenerPtr<float> Fade(Graphic* graphic, float endAlpha, float duration);
tween::TweenerPtr<Color> ColorTo(Graphic* graphic, Color endColor, float duration);
tween::TweenerPtr<float> FillAmount(Image* image, float endAmount, float duration);
tween::TweenerPtr<Vector2> AnchorPos(RectTransform* rect, Vector2 endPosition, float duration);
tween::TweenerPtr<Vector2> SizeDelta(RectTransform* rect, Vector2 endSize, float duration);
tween::TweenerPtr<Vector3> Scale(Transform* transform, Vector3 endScale, float duration);
tween::TweenerPtr<Vector3> Scale(Transform* transform, float endScale, float duration);
// Adds `by` to the local position over `duration`, combining with other moves of the object.
tween::TweenerPtr<Vector3> BlendableLocalMoveBy(Transform* transform, Vector3 by, float duration);
// Shakes the scale around its current value and back, ending where it started.
tween::TweenerPtr<Vector3> PunchScale(Transform* transform, Vector3 punch, float duration,
                                      int vibrato = 10, float elasticity = 1);

}  // namespace UITweens
}  // namespace engine
