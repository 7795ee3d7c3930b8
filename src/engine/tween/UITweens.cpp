/*
 * Builds ready-to-chain tweens for interface components. Each shortcut hands the tween library a
 * getter, a setter, an end value and a duration, then passes the result through Bind, which ties
 * it to the animated object. The lambdas hold a raw pointer, so the lifetime link made in Bind is
 * what stops them from running on a destroyed object.
 */
#include "engine/tween/UITweens.h"

#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::UITweens {
namespace {

// Ptr is deduced, so callers get back the same typed tweener and can keep chaining. The target is
// dereferenced at once to read its lifetime, so it must not be null.
template <class Ptr>
Ptr Bind(Ptr tween, const Object* target) {
  tween->SetTarget(target)->SetLink(target->lifetime());
  return tween;
}

}  // namespace

tween::TweenerPtr<float> Fade(CanvasGroup* group, float endAlpha, float duration) {
  return Bind(tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                        endAlpha, duration),
              group);
}

// Only the alpha channel is read and written, so red, green and blue can change elsewhere while
// the fade runs.
tween::TweenerPtr<float> Fade(Graphic* graphic, float endAlpha, float duration) {
  return Bind(tween::To([graphic] { return graphic->color.a; },
                        [graphic](float a) { graphic->color.a = a; }, endAlpha, duration),
              graphic);
}

// Writes all four channels, so a Fade running on the same graphic competes with this tween for
// alpha.
tween::TweenerPtr<Color> ColorTo(Graphic* graphic, Color endColor, float duration) {
  return Bind(tween::To([graphic] { return graphic->color; },
                        [graphic](Color c) { graphic->color = c; }, endColor, duration),
              graphic);
}

tween::TweenerPtr<float> FillAmount(Image* image, float endAmount, float duration) {
  return Bind(tween::To([image] { return image->fillAmount; },
                        [image](float f) { image->fillAmount = f; }, endAmount, duration),
              image);
}

tween::TweenerPtr<Vector2> AnchorPos(RectTransform* rect, Vector2 endPosition, float duration) {
  return Bind(tween::To([rect] { return rect->anchoredPosition(); },
                        [rect](Vector2 p) { rect->setAnchoredPosition(p); }, endPosition, duration),
              rect);
}

tween::TweenerPtr<Vector2> SizeDelta(RectTransform* rect, Vector2 endSize, float duration) {
  return Bind(tween::To([rect] { return rect->sizeDelta; },
                        [rect](Vector2 s) { rect->sizeDelta = s; }, endSize, duration),
              rect);
}

tween::TweenerPtr<Vector3> Scale(Transform* transform, Vector3 endScale, float duration) {
  return Bind(
      tween::To([transform] { return transform->localScale(); },
                [transform](Vector3 s) { transform->setLocalScale(s); }, endScale, duration),
      transform);
}

// Applies one factor to all three axes, z included: 2 becomes {2, 2, 2}.
tween::TweenerPtr<Vector3> Scale(Transform* transform, float endScale, float duration) {
  return Scale(transform, Vector3{endScale, endScale, endScale}, duration);
}

// `by` is an offset, not a destination: alone, from x = 10 with by.x = 5, the move ends at x = 15.
tween::TweenerPtr<Vector3> BlendableLocalMoveBy(Transform* transform, Vector3 by, float duration) {
  return Bind(
      tween::BlendableBy([transform] { return transform->localPosition(); },
                         [transform](Vector3 p) { transform->setLocalPosition(p); }, by, duration),
      transform);
}

// Goes through the same scale accessors as Scale, so the two overwrite each other when run
// together on one transform.
tween::TweenerPtr<Vector3> PunchScale(Transform* transform, Vector3 punch, float duration,
                                      int vibrato, float elasticity) {
  return Bind(tween::Punch([transform] { return transform->localScale(); },
                           [transform](Vector3 s) { transform->setLocalScale(s); }, punch, duration,
                           vibrato, elasticity),
              transform);
}

}  // namespace engine::UITweens
