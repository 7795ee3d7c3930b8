#pragma once
#include "engine/core/Event.h"
#include "game/play/Rope.h"

namespace game {

// A rope drawn with chain links that cannot be cut: a swipe across it only raises
// OnAttemptCutChain and sounds.
class Chain : public Rope {
 public:
  engine::Event<Link*> OnAttemptCutChain;

  void AttemptCutChainLink(Link* link);

 protected:
  engine::GameObject* GetLinkTemplate() const override;
};

}  // namespace game
