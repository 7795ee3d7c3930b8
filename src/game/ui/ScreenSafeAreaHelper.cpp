/*
 * Places an element once, at start, by the bottom safe-area inset converted to canvas units.
 */
#include "game/ui/ScreenSafeAreaHelper.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace game {

SNIP_REGISTER_COMPONENT(ScreenSafeAreaHelper);

void ScreenSafeAreaHelper::describe(engine::FieldVisitor& v) { v.field("offset", offset); }

void ScreenSafeAreaHelper::Start() {
  engine::UISystem& ui = world().service<engine::UISystem>();
  engine::Canvas* canvas = engine::Canvas::RootOf(gameObject());
  auto* rect = GetComponent<engine::RectTransform>();
  float screenHeight = ui.screenSize().y;
  // The height check also protects the division below.
  if (!canvas || !rect || screenHeight <= 0) return;
  // An inset of 100 on a screen 2000 high becomes 50 with a reference height of 1000.
  float inset = ui.safeAreaBottom * canvas->referenceResolution.y / screenHeight;
  if (inset <= 0) return;
  engine::Vector3 p = rect->anchoredPosition3D();
  // Replaces the authored y instead of adding to it; a positive offset moves the element down.
  rect->setAnchoredPosition3D({p.x, -(inset * offset), p.z});
}

}  // namespace game
