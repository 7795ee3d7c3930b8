/*
 * Builds tweens that animate transforms and materials through getter and setter lambdas. Each
 * factory hands its lambdas to To, Shake or Punch, then passes the result through Bind, which sets
 * the target and the lifetime link. The lambdas hold raw pointers, so they rely on that link: the
 * tweener checks it before it reads the start value and before each write. Apart from
 * PunchRotation, the start value is read at startup or in From(), not here, so a delayed tween
 * starts from the value found then.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/scene/Transform.h"

namespace engine::TweenShortcuts {
namespace {

// Templated on the pointer type so that the caller gets the concrete tweener back and can still
// chain From() or SetSnapping().
template <class Ptr>
Ptr Bind(Ptr tween, Transform* transform) {
  tween->SetTarget(transform)->SetLink(transform->lifetime());
  return tween;
}

template <class Ptr>
Ptr Bind(Ptr tween, const MaterialPtr& material) {
  // The link is weak, so a running tween does not keep the material alive.
  tween->SetTarget(material.get())->SetLink(std::weak_ptr<const void>(material));
  return tween;
}

}  // namespace

tween::TweenerPtr<Vector3> Move(Transform* t, Vector3 end, float duration) {
  return Bind(tween::To([t] { return t->position(); }, [t](Vector3 p) { t->setPosition(p); }, end,
                        duration),
              t);
}

tween::TweenerPtr<Vector3> LocalMove(Transform* t, Vector3 end, float duration) {
  return Bind(tween::To([t] { return t->localPosition(); },
                        [t](Vector3 p) { t->setLocalPosition(p); }, end, duration),
              t);
}

// Each angle is interpolated as a plain number, with no shortest-path step: from 350 to 10 the
// change is -340, so halfway (eased) the angle is 180.
tween::TweenerPtr<Vector3> LocalRotate(Transform* t, Vector3 endEuler, float duration) {
  return Bind(tween::To([t] { return t->localEulerAngles(); },
                        [t](Vector3 e) { t->setLocalEulerAngles(e); }, endEuler, duration),
              t);
}

tween::TweenerPtr<Vector3> LocalScale(Transform* t, Vector3 end, float duration) {
  return Bind(tween::To([t] { return t->localScale(); }, [t](Vector3 s) { t->setLocalScale(s); },
                        end, duration),
              t);
}

tween::TweenerPtr<Vector3> ShakePosition(Transform* t, float duration, float strength, int vibrato,
                                         float randomness, bool fadeOut) {
  tween::ShakeOptions options;
  options.vibrato = vibrato;
  options.randomness = randomness;
  options.fadeOut = fadeOut;
  return Bind(tween::Shake([t] { return t->localPosition(); },
                           [t](Vector3 p) { t->setLocalPosition(p); }, duration, strength, options),
              t);
}

tween::TweenerPtr<Vector3> PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato,
                                         float elasticity) {
  return Bind(
      tween::Punch([t] { return t->localPosition(); }, [t](Vector3 p) { t->setLocalPosition(p); },
                   punch, duration, vibrato, elasticity),
      t);
}

tween::TweenerPtr<Vector3> PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato,
                                         float elasticity) {
  // Punch offsets are relative to the start, so the angles are read once and kept unwrapped.
  Vector3 start = t->localEulerAngles();
  // Both lambdas share this value, so an angle of 350 with an offset of 20 is kept as 370. The
  // start is fixed at this call, so a rotation made during a delay is overwritten.
  auto current = std::make_shared<Vector3>(start);
  return Bind(tween::Punch([current] { return *current; },
                           [t, current](Vector3 e) {
                             *current = e;
                             t->setLocalEulerAngles(e);
                           },
                           punch, duration, vibrato, elasticity),
              t);
}

tween::TweenerPtr<float> Float(const MaterialPtr& m, const std::string& property, float end,
                               float duration) {
  // Capturing the MaterialPtr instead would hold a reference and stop the link from expiring. The
  // property name is copied because the lambdas outlive this call.
  Material* raw = m.get();
  return Bind(tween::To([raw, property] { return raw->GetFloat(property); },
                        [raw, property](float v) { raw->SetFloat(property, v); }, end, duration),
              m);
}

tween::TweenerPtr<Color> ColorTo(const MaterialPtr& m, const std::string& property, Color end,
                                 float duration) {
  Material* raw = m.get();
  return Bind(tween::To([raw, property] { return raw->GetColor(property); },
                        [raw, property](Color c) { raw->SetColor(property, c); }, end, duration),
              m);
}

tween::TweenerPtr<float> Fade(const MaterialPtr& m, float endAlpha, float duration) {
  Material* raw = m.get();
  // The setter rereads the colour on each write and replaces only alpha, so red, green and blue
  // can change meanwhile.
  return Bind(
      tween::To([raw] { return raw->color().a; },
                [raw](float a) { raw->setColor(raw->color().WithAlpha(a)); }, endAlpha, duration),
      m);
}

}  // namespace engine::TweenShortcuts
