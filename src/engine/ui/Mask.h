#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

// Clips the object's children (drawing and pointer input) to its rectangle, as it appears on
// screen (the bounding box of its corners).
class Mask : public Component {
 public:
  bool showMaskGraphic = true;

  void describe(FieldVisitor& v) override;
  Rect WorldClip() const;
};

}  // namespace engine
