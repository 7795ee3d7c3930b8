#pragma once
#include "engine/math/Color.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/Component.h"

namespace engine {

// The scene's directional light: it shines along its transform's forward. Without one, cameras
// use a soft light from the upper left.
class Light : public Component {
 public:
  Color color{1.f, 0.97f, 0.92f, 1};
  float intensity = 0.8f;
  Color ambientColor{0.46f, 0.48f, 0.56f, 1};

  void describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  LightSetup setup() const;
};

}  // namespace engine
