#pragma once
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class DrawList;

// A full-screen effect drawn over everything, the interface included (the level wipe). Its
// material's shader decides what it draws: ScreenWipe, or a plain fill of _Color otherwise.
class ScreenOverlay : public Component {
 public:
  MaterialPtr material;
  // Higher orders draw later.
  int sortingOrder = 0;

  void describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  void Draw(DrawList& out, int width, int height) const;
};

}  // namespace engine
