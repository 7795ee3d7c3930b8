#pragma once
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/play/GameInput.h"

namespace game {

// A floating body whose lift is authored on its own body (a negative gravity scale). A swipe
// across it pops it, once: the body leaves the simulation, the skin hides, the burst shows, and
// the string tied to it fades with it.
class Balloon : public engine::Component, public GameInput::Poppable {
 public:
  static constexpr float DESTROY_DELAY = 2.5f;

  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::GameObject> visual;
  engine::Ref<engine::GameObject> particles;
  bool popped = false;

  void describe(engine::FieldVisitor& v) override;
  void Pop() override;

 private:
  void LetGoOfStrings();
};

}  // namespace game
