/*
 * Turns a progress and a total into a list of marker objects. SetFill stores both numbers and
 * calls InitVisual, which destroys the listed markers and instantiates new ones under this
 * object's transform.
 */
#include "game/ui/UIElementFill.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"

namespace game {

SNIP_REGISTER_COMPONENT(UIElementFill);

void UIElementFill::describe(engine::FieldVisitor& v) {
  v.field("FilledElement", FilledElement);
  v.field("EmptyElement", EmptyElement);
}

void UIElementFill::SetFill(int newProgress, int newTotal) {
  progress = newProgress;
  total = newTotal;
  InitVisual();
}

void UIElementFill::InitVisual() {
  for (const auto& element : elements)
    if (element) engine::Destroy(element.get());
  elements.clear();
  // Progress 2 of total 5 gives filled markers for 0 and 1 and empty ones for 2 to 4. Progress
  // above the total fills them all, and a total of 0 leaves the list empty.
  for (int i = 0; i < total; ++i) {
    if (i < progress)
      AddFilled();
    else
      AddEmpty();
  }
}

void UIElementFill::Add(engine::GameObject* templateObject) {
  // A missing template adds nothing, so the list can end up shorter than total.
  if (!templateObject) return;
  engine::GameObject* made = engine::Instantiate(templateObject, transform());
  made->SetActive(true);
  engine::Transform* t = made->transform();
  t->setLocalPosition({});
  t->setLocalRotation(engine::Quaternion());
  t->setLocalScale(engine::Vector3::one());
  elements.emplace_back(made);
}

void UIElementFill::AddFilled() { Add(FilledElement.get()); }
void UIElementFill::AddEmpty() { Add(EmptyElement.get()); }

engine::GameObject* UIElementFill::GetElementByIterator(int it) const {
  if (elements.empty()) return nullptr;
  // With 5 elements, 9 gives the last one and -1 the first.
  return elements[std::clamp(it, 0, static_cast<int>(elements.size()) - 1)].get();
}

// The next InitVisual no longer destroys a forgotten object, so its cleanup falls to the caller.
void UIElementFill::ForgetElement(int it) {
  if (it < 0 || it >= static_cast<int>(elements.size())) return;
  elements.erase(elements.begin() + it);
}

}  // namespace game
