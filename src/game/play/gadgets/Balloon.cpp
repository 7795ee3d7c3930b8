/*
 * Pops a balloon: its body stops simulating, the visual gives way to the particles, ropes tied to
 * it are released, and the object is destroyed after a delay. The object outlives the pop by that
 * delay, which leaves the particles time to show.
 */
#include "game/play/gadgets/Balloon.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/audio/Audio.h"
#include "game/audio/HapticFeedback.h"
#include "game/play/Rope.h"
#include "game/screens/ScreenSound.h"

namespace game {

SNIP_REGISTER_COMPONENT(Balloon);

void Balloon::describe(engine::FieldVisitor& v) {
  v.field("rb", rb);
  v.field("visual", visual);
  v.field("particles", particles);
}

void Balloon::Pop() {
  if (popped) return;
  // Latched first, so another swipe during the 2.5 s before destruction does nothing.
  popped = true;
  if (rb) rb->setSimulated(false);
  if (particles) particles->SetActive(true);
  if (visual) visual->SetActive(false);
  LetGoOfStrings();
  ScreenSound::Play(&Audio::balloonPop);
  HapticFeedback::Emit(2);
  engine::Ref<engine::GameObject> self = gameObject();
  engine::tween::DelayedCall(
      DESTROY_DELAY,
      [self] {
        if (self) engine::Destroy(self.get());
      },
      true)
      ->SetLink(gameObject()->lifetime());
}

// Searches every rope in the world and checks both ends, since the balloon may be a rope's start
// or its end.
void Balloon::LetGoOfStrings() {
  if (!rb) return;
  // A string would otherwise dangle from a body that is no longer simulated.
  for (Rope* rope : world().FindObjectsOfType<Rope>())
    if (rope->start.get() == rb.get() || rope->end.get() == rb.get()) {
      rope->SignalBallsConnected(false);
      rope->Disappear();
    }
}

}  // namespace game
