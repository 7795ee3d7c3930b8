#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// A row of children, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  int mainAxis() const override { return 0; }
};

}  // namespace engine
