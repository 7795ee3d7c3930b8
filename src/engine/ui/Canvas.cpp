/*
 * Keeps a root canvas matched to the screen. Enabling registers the canvas with the UISystem and
 * fits it immediately; Fit derives one scale from the screen and reference sizes, then writes it
 * to the transform and rectangle.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

SNIP_REGISTER_COMPONENT(Canvas);

void Canvas::describe(FieldVisitor& v) {
  v.field("referenceResolution", referenceResolution);
  v.field("screenMatchMode", screenMatchMode);
  v.field("matchWidthOrHeight", matchWidthOrHeight);
  v.field("sortingOrder", sortingOrder);
}

void Canvas::Awake() {
  // Fit dereferences the RectTransform without a check, so one has to exist before OnEnable.
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  UISystem& ui = world().service<UISystem>();
  ui.Register(this);
  // Fitted at once, so texts measured before the first layout pass use the screen's scale.
  if (isRootCanvas()) {
    Vector2 screen = ui.screenSize();
    Fit(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
}

void Canvas::OnDisable() {
  if (UISystem* ui = world().findService<UISystem>()) ui->Unregister(this);
}

bool Canvas::isRootCanvas() const { return RootOf(gameObject()) == this; }

// The walk continues to the top and later finds replace earlier ones, so the outermost canvas
// wins.
Canvas* Canvas::RootOf(const GameObject* object) {
  Canvas* found = nullptr;
  for (const Transform* t = object->transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
  return found;
}

void Canvas::Fit(int screenWidth, int screenHeight) {
  // A zero size would break the divisions and logarithms below; the previous scale stays instead.
  if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 ||
      referenceResolution.y <= 0)
    return;
  float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  float byWidth = w / referenceResolution.x, byHeight = h / referenceResolution.y;
  // Blending logarithms gives a geometric mean: ratios 2 and 0.5 at match 0.5 yield 1, where a
  // plain average would give 1.25.
  scale_ = screenMatchMode == ScreenMatchMode::Expand
               ? std::min(byWidth, byHeight)
               : std::exp(Mathf::Lerp(std::log(byWidth), std::log(byHeight), matchWidthOrHeight));
  RectTransform* rt = GetComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = {w / scale_, h / scale_};
  transform()->setLocalScale({scale_, scale_, 1});
  transform()->setLocalRotation(Quaternion());
  // Centre pivot at half the screen puts the bottom-left corner at the origin.
  rt->setAnchoredPosition3D({w * 0.5f, h * 0.5f, 0});
}

}  // namespace engine
