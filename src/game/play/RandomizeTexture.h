#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class VisualController;

// Picks a random texture for the object's own material every time a visual theme is applied.
class RandomizeTexture : public engine::Component {
 public:
  std::vector<engine::TexturePtr> textures;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  void Randomize();

 private:
  engine::Ref<VisualController> subscribed_;
  engine::Event<>::Token token_ = 0;
};

}  // namespace game
