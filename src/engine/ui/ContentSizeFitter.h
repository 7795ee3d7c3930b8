#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/EnumJson.h"

namespace engine {

// Sizes its own rectangle to the preferred size of its content (a layout group or a text).
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void describe(FieldVisitor& v) override;
  void Fit();
};

SNIP_ENUM_JSON(ContentSizeFitter::FitMode,
               {ContentSizeFitter::FitMode::Unconstrained, "Unconstrained"},
               {ContentSizeFitter::FitMode::MinSize, "MinSize"},
               {ContentSizeFitter::FitMode::PreferredSize, "PreferredSize"})

}  // namespace engine
