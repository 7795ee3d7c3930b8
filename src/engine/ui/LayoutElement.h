#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Overrides the size a layout group gives its object; negative values leave a size unset.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;

  void describe(FieldVisitor& v) override;
};

}  // namespace engine
