#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/screens/customize/CustomizePageBubble.h"

namespace game {

// The row of page dots under the customize screen's pages.
class CustomizeBubbleController : public engine::Component {
 public:
  engine::Ref<CustomizePageBubble> pBubble;
  std::vector<engine::Ref<CustomizePageBubble>> bubbles;
  // Raised with the page of a tapped dot.
  engine::Event<int> OnBubbleTapped;

  void describe(engine::FieldVisitor& v) override;
  // Recreates the dots unless there are `pageCount` already.
  void SetPageCount(int pageCount);
  void SetPage(int page);
};

}  // namespace game
