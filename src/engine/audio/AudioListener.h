#pragma once
// Where 3D sources are heard from; usually on the main camera. The last one enabled wins.
#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
