/*
 * Each frame this copies the positions of a rope's links into a line renderer, then shifts them by
 * the recoil of recent cuts. Awake subscribes to the rope's events, and those drive the rest: a
 * split shortens the line, restarts a recoil and spawns particles, while the start of disappearing
 * begins a fade whose end destroys the rope. Start sizes the position buffer that later updates
 * reuse.
 */
#include "game/play/RopeRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/play/Chain.h"
#include "game/play/GameInput.h"
#include "game/play/Link.h"
#include "game/play/Rope.h"
#include "game/services/StaticHelper.h"

namespace game {

void RopeRenderer::describe(engine::FieldVisitor& v) {
  v.field("rope", rope);
  v.field("lineRenderer", lineRenderer);
  v.field("cutParticlesTemplate", cutParticlesTemplate);
}

void RopeRenderer::Awake() {
  if (!rope) return;
  splitToken_ = rope->OnSplit.Add([this](Link* link) { OnSplit(link); });
  splitOffToken_ = rope->OnSplitOff.Add([this](Link* link) { SnapCutEnd(link); });
  disappearToken_ = rope->OnStartDisappear.Add([this] { OnStartDisappear(); });
  // Only a chain reports attempted cuts; these show particles and leave the line as it is.
  if (auto* chain = dynamic_cast<Chain*>(rope.get()))
    attemptToken_ = chain->OnAttemptCutChain.Add([this](Link* link) { SpawnCutParticles(link); });
}

// The handlers capture this, so they have to leave the rope's events before the component goes
// away. If the rope is already gone, there is nothing left to unsubscribe from.
void RopeRenderer::OnDestroy() {
  Rope* r = rope;
  if (!r) return;
  r->OnSplit.Remove(splitToken_);
  r->OnSplitOff.Remove(splitOffToken_);
  r->OnStartDisappear.Remove(disappearToken_);
  if (auto* chain = dynamic_cast<Chain*>(r)) chain->OnAttemptCutChain.Remove(attemptToken_);
}

// The buffer gets its size here and nowhere else, so the rope must hold its links by now; links
// added later would get no slot.
void RopeRenderer::Start() {
  if (!rope || !lineRenderer) return;
  positions.assign(rope->links.size(), engine::Vector3{});
  lineRenderer->setPositionCount(static_cast<int>(rope->links.size()));
  lineRenderer->setEnabled(true);
  UpdatePositions();
}

void RopeRenderer::Update() {
  recoil_.Advance(engine::Time::deltaTime);
  UpdatePositions();
}

void RopeRenderer::UpdatePositions() {
  if (!rope || !lineRenderer) return;
  // The buffer keeps its size from Start while a split shortens the list of links. When 10 links
  // shrink to 4, slots 4 to 9 go stale, and the position count set in OnSplit is 4.
  const size_t count = std::min(positions.size(), rope->links.size());
  for (size_t i = 0; i < count; ++i)
    if (Link* link = rope->links[i]) positions[i] = link->transform()->position();
  // Applied after the copy, so the pull starts from where the physics has the links and not from
  // the last drawn line.
  recoil_.Apply(positions, count);
  lineRenderer->SetPositions(positions);
}

void RopeRenderer::OnSplit(Link* link) {
  if (lineRenderer) lineRenderer->setPositionCount(static_cast<int>(rope->links.size()));
  SnapCutEnd(link);
  SpawnCutParticles(link);
}

void RopeRenderer::SnapCutEnd(Link* link) {
  if (rope->links.empty()) return;
  // The front link tells which piece this is: the piece that begins with the cut link snaps at its
  // first end, the one that kept the near side at its last.
  recoil_.Snap(rope->links.front().get() == link ? RopeRecoil::End::First : RopeRecoil::End::Last);
}

void RopeRenderer::SpawnCutParticles(Link* link) {
  if (!cutParticlesTemplate || !link) return;
  GameInput* input = StaticHelper::gameInput;
  engine::Vector2 direction = input ? input->GetCutDirection() : engine::Vector2{1, 0};
  // A swipe along (0, 1) gives 90 degrees; without input the default (1, 0) gives 0, which leaves
  // the template's own rotation unchanged.
  float angle = std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg;
  engine::Quaternion rotation = cutParticlesTemplate->transform()->rotation() *
                                engine::Quaternion::AngleAxis(angle, engine::Vector3::right());
  engine::Ref<engine::GameObject> effect = Rope::SpawnFromTemplate(
      cutParticlesTemplate, nullptr, link->transform()->position(), rotation);
  // The effect belongs to no level; it clears itself away once its particles are gone.
  engine::tween::DelayedCall(
      CUT_PARTICLES_SECONDS,
      [effect] {
        // Something else may have destroyed the effect during the delay.
        if (effect) engine::Destroy(effect.get());
      },
      false);
}

void RopeRenderer::OnStartDisappear() {
  // The callback holds a Ref to the rope and not this renderer, so it can tell whether the rope
  // still exists when the fade ends.
  engine::Ref<Rope> target = rope;
  auto finish = [target] {
    if (target) target->Destroy();
  };
  engine::MaterialPtr material = lineRenderer ? lineRenderer->material() : nullptr;
  // With no material there is nothing to fade, but the rope must still be destroyed, after the
  // same delay.
  if (!material) {
    engine::tween::DelayedCall(FADE_SECONDS, finish, false);
    return;
  }
  engine::TweenShortcuts::ColorTo(material, "_Color", engine::Color(1, 1, 1, 0), FADE_SECONDS)
      ->OnComplete(finish);
}

SNIP_REGISTER_COMPONENT(RopeRenderer);

}  // namespace game
