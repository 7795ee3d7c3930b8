#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// Arranges the children of its object in a row or a column, with padding and spacing. A child
// whose size the group controls gets its preferred size (plus a share of the free space when the
// group expands it); otherwise it keeps its own size.
class LayoutGroup : public Component {
 public:
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void describe(FieldVisitor& v) override;

  // 0: children side by side (a row), 1: stacked from the top (a column).
  virtual int mainAxis() const = 0;
  float PreferredSize(int axis) const;
  // Positions and sizes the children.
  void Arrange();

 private:
  float ChildSize(const class RectTransform* child, int axis) const;
};

}  // namespace engine
