/*
 * Replaces the rope's link template with the chain's and answers a cut attempt with an event and a
 * sound.
 */
#include "game/play/Chain.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/audio/Audio.h"
#include "game/flow/GameController.h"
#include "game/services/StaticHelper.h"

namespace game {

void Chain::AttemptCutChainLink(Link* link) {
  OnAttemptCutChain(link);
  if (Audio* audio = StaticHelper::audio; audio && audio->cutChain) audio->cutChain->Play();
}

// Null while no game controller is published.
engine::GameObject* Chain::GetLinkTemplate() const {
  GameController* controller = StaticHelper::gameController;
  return controller ? controller->chainLinkTemplate.get() : nullptr;
}

SNIP_REGISTER_COMPONENT(Chain);

}  // namespace game
