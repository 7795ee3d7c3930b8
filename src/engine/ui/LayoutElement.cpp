/*
 * Exposes the size overrides as named fields. LayoutUtility reads them: a negative preferred size
 * falls through, and a flexible size counts only above zero.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

SNIP_REGISTER_COMPONENT(LayoutElement);

void LayoutElement::describe(FieldVisitor& v) {
  v.field("ignoreLayout", ignoreLayout);
  v.field("preferredWidth", preferredWidth);
  v.field("preferredHeight", preferredHeight);
  v.field("flexibleWidth", flexibleWidth);
  v.field("flexibleHeight", flexibleHeight);
}

}  // namespace engine
