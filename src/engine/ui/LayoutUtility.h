#pragma once
#include <vector>

namespace engine {

class RectTransform;

// Sizes that layout groups and fitters work with. Axis 0 is horizontal, 1 vertical.
namespace LayoutUtility {

// A layout element's preferred size, else a layout group's, else a text's, else the current size.
float PreferredSize(const RectTransform* rect, int axis);
float FlexibleSize(const RectTransform* rect, int axis);
// The active children that take part in layout, in sibling order.
std::vector<RectTransform*> LayoutChildren(const RectTransform* rect);

}  // namespace LayoutUtility
}  // namespace engine
