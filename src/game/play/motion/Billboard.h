#pragma once
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Keeps the object turned toward the main camera, upright, after everything else has moved.
class Billboard : public engine::Component {
 public:
  engine::Ref<engine::Camera> cam;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace game
