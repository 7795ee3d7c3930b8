/*
 * Awake collects the point effectors and sizes the circles, and Apply then copies the on flag to
 * effectors, visuals and particle emission. Start and SetActive both go through Apply, which keeps
 * those parts in step. Awake has to come first, because Apply only reaches effectors already in
 * the list.
 */
#include "game/play/gadgets/Magnet.h"

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "game/audio/Audio.h"
#include "game/flow/GameController.h"
#include "game/screens/ScreenSound.h"
#include "game/services/StaticHelper.h"

namespace game {

SNIP_REGISTER_COMPONENT(Magnet);

void Magnet::describe(engine::FieldVisitor& v) {
  v.field("on", on);
  v.field("radius", radius);
  v.field("visualOn", visualOn);
  v.field("visualOff", visualOff);
  v.field("emissionParticles", emissionParticles);
}

void Magnet::Awake() {
  // Cleared first, so running this again does not list an effector twice.
  pointAffectors.clear();
  for (auto* effector : gameObject()->GetComponentsInChildren<engine::PointEffector2D>(true))
    pointAffectors.emplace_back(effector);
  for (auto* circle : gameObject()->GetComponentsInChildren<engine::CircleCollider2D>(true))
    circle->setRadius(radius);
}

void Magnet::Start() {
  // The authored state is shown without a sound.
  Apply();
}

void Magnet::SetActive(bool active) {
  // Compared before the flag is overwritten, as only a real change may sound. Without a game
  // controller the sound is allowed.
  if (on != active) {
    GameController* controller = StaticHelper::gameController;
    if (!controller || controller->ShouldPlayGameplaySounds())
      ScreenSound::Play(active ? &Audio::magnetActivate : &Audio::magnetDeactivate);
  }
  on = active;
  // Runs even when the state is unchanged, which brings the parts back in line with the flag.
  Apply();
}

void Magnet::Apply() {
  for (const auto& effector : pointAffectors)
    if (effector) effector->setEnabled(on);
  if (visualOn) visualOn->SetActive(on);
  if (visualOff) visualOff->SetActive(!on);
  for (const auto& particles : emissionParticles)
    if (particles) particles->SetEmissionEnabled(on);
}

}  // namespace game
