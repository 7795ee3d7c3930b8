/*
 * Keeps a row of dots, one per page, and lights the dot of the current page. A tap only raises
 * OnBubbleTapped with the page index; the highlight moves when the owner calls SetPage.
 */
#include "game/screens/customize/CustomizeBubbleController.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

SNIP_REGISTER_COMPONENT(CustomizeBubbleController);

void CustomizeBubbleController::describe(engine::FieldVisitor& v) { v.field("pBubble", pBubble); }

void CustomizeBubbleController::SetPageCount(int pageCount) {
  if (static_cast<int>(bubbles.size()) == pageCount) return;
  for (const auto& bubble : bubbles)
    if (bubble) engine::Destroy(bubble->gameObject());
  bubbles.clear();
  if (!pBubble) return;
  for (int page = 0; page < pageCount; ++page) {
    engine::GameObject* made = world().Instantiate(pBubble->gameObject(), transform());
    auto* bubble = made ? made->GetComponent<CustomizePageBubble>() : nullptr;
    if (!bubble) continue;
    made->name = "PageBubble" + std::to_string(page);
    made->SetActive(true);
    // Each handler keeps its own copy of page; a reference would outlive the loop variable.
    if (bubble->button) bubble->button->onClick.Add([this, page] { OnBubbleTapped(page); });
    bubbles.emplace_back(bubble);
  }
}

// A page outside the row, such as -1, turns the dots off.
void CustomizeBubbleController::SetPage(int page) {
  for (size_t i = 0; i < bubbles.size(); ++i)
    if (bubbles[i]) bubbles[i]->SetActivated(static_cast<int>(i) == page);
}

}  // namespace game
