#pragma once
#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class LineRenderer;
struct Ray;
class Transform;
}  // namespace engine

namespace game {

class Link;
class Rope;

// The swipe: finger down starts a cutting line (in slow motion), release cuts every rope the
// line crosses once, at the crossing nearest the start, pops every balloon on it, and sends the
// scissors flying along it.
class GameInput : public engine::Component {
 public:
  static constexpr float CUT_WIDTH = 0.1f;
  static constexpr int LAYER_LINK = 1024;

  // What a swipe pops: a component on a collider's object (the balloon gadget) that guards
  // against being popped twice itself.
  class Poppable {
   public:
    virtual ~Poppable() = default;
    virtual void Pop() = 0;
  };

  bool slowMotion = true;
  bool limitSingleCutPerRope = true;
  engine::Ref<engine::Transform> scissors;
  engine::Ref<engine::Animator> scissors_Animator;
  engine::Ref<engine::LineRenderer> lineRenderer;
  std::array<engine::Vector3, 2> positions;
  std::vector<engine::Ref<Rope>> cutRopes;
  std::vector<engine::Ref<Link>> cutLinks;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnFingerDown(const engine::Finger& finger);
  void OnFingerHeld(const engine::Finger& finger);
  void OnFingerUp(const engine::Finger& finger);

  // The pointer's point on the plane z = zValue seen through the main camera; NaN when the
  // camera cannot see the plane.
  engine::Vector3 GetCursorPositionOnScenePlane(float zValue) const;
  // Where the ray meets the plane z = zValue; NaN when it runs away from it.
  static engine::Vector3 OnScenePlane(const engine::Ray& ray, float zValue);
  engine::Vector2 GetCutDirection() const;
  void CutRopes();
  void CheckPopBalloons();
  void AnimateCutScissors();
  void UpdateLine();
  void UpdateScissors();

 private:
  static bool IsEnoughEnergyToPlay();
  void SetSlowMotion(bool on);

  engine::Event<const engine::Finger&>::Token downToken_ = 0, heldToken_ = 0, upToken_ = 0;
};

}  // namespace game
