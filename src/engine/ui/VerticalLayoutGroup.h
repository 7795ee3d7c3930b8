#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// A column of children, top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
 public:
  int mainAxis() const override { return 1; }
};

}  // namespace engine
