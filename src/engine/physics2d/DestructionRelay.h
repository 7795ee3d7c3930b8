#pragma once
#include <box2d/box2d.h>

namespace engine {

// Box2D destroys the joints and fixtures of a body it destroys; this tells their components so
// they drop the dead pointers.
class DestructionRelay : public b2DestructionListener {
 public:
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;
};

}  // namespace engine
