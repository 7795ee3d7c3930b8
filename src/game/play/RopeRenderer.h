#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/play/RopeRecoil.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace game {

class Link;
class Rope;

// Draws a rope as a line through its links, snaps the ends a cut makes back along the line,
// spawns the cut particles (turned along the swipe) and fades a disappearing rope out over
// 0.25 s before destroying it.
class RopeRenderer : public engine::Component {
 public:
  static constexpr float FADE_SECONDS = 0.25f;
  static constexpr float CUT_PARTICLES_SECONDS = 2.f;

  engine::Ref<Rope> rope;
  engine::Ref<engine::LineRenderer> lineRenderer;
  engine::Ref<engine::GameObject> cutParticlesTemplate;
  std::vector<engine::Vector3> positions;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdatePositions();
  void OnSplit(Link* link);
  // The cut link is the first link of the piece on its far side.
  void SnapCutEnd(Link* link);
  void SpawnCutParticles(Link* link);
  void OnStartDisappear();

  engine::Event<Link*>::Token splitToken_ = 0, splitOffToken_ = 0, attemptToken_ = 0;
  engine::Event<>::Token disappearToken_ = 0;
  RopeRecoil recoil_;
};

}  // namespace game
