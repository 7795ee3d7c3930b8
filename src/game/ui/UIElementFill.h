#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

// A row of filled and empty markers (progress dots), made from two templates; the authored
// layout arranges them.
class UIElementFill : public engine::Component {
 public:
  engine::Ref<engine::GameObject> FilledElement;
  engine::Ref<engine::GameObject> EmptyElement;
  int progress = 0;
  int total = 0;
  std::vector<engine::Ref<engine::GameObject>> elements;

  void describe(engine::FieldVisitor& v) override;

  void SetFill(int newProgress, int newTotal);
  void InitVisual();
  void AddFilled();
  void AddEmpty();
  // The element at `it`, clamped to the list; nullptr while the list is empty.
  engine::GameObject* GetElementByIterator(int it) const;
  // Drops the entry without destroying its object; an index outside the list is ignored.
  void ForgetElement(int it);

 private:
  void Add(engine::GameObject* templateObject);
};

}  // namespace game
