#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Link;

// A row of links hinged one to the next between two bodies, usually an anchor and a ball. A
// cut splits it at the cut link; a piece that no longer hangs from a kinematic body fades out
// (its renderer does that) and is destroyed.
class Rope : public engine::Component {
 public:
  static constexpr float LINK_JOINT_LENGTH = 0.25f;
  // No real rope comes near this (50 m); far longer ones stall the physics step.
  static constexpr int MAX_LINKS = 200;

  engine::Ref<engine::Rigidbody2D> start;
  engine::Ref<engine::Rigidbody2D> end;
  engine::Vector2 startOffset;
  engine::Vector2 endOffset;
  // Slack: each link beyond the minimum makes the rope one link spacing longer.
  int extraLinks = 0;
  // Index 0 is nearest `start`.
  std::vector<engine::Ref<Link>> links;
  bool isDisappearing = false;
  engine::Event<Link*> OnSplit;
  // Raised on the piece a split makes, with the cut link, once the piece holds its links.
  engine::Event<Link*> OnSplitOff;
  engine::Event<> OnStartDisappear;

  void describe(engine::FieldVisitor& v) override;
  void CheckLoaded() const override;
  void Awake() override;

  void GenerateRope();
  // Where `count` links go between two points: evenly on the straight line for the shortest
  // rope (`minimumLinks`), on a sagging arc one spacing longer for each link beyond it.
  static std::vector<engine::Vector2> LinkPositions(engine::Vector2 from, engine::Vector2 to,
                                                    int minimumLinks, int count);
  int CalculateMinimumLinks() const;
  // The links GenerateRope will make, counted without overflow.
  double PlannedLinks() const;
  engine::Vector2 GetStartPoint() const;
  engine::Vector2 GetEndPoint() const;
  void SignalBallsConnected(bool connected);
  void CutLink(Link* link);
  void Split(Link* link);
  void InitializeFromSplit(std::vector<engine::Ref<Link>> newLinks, engine::Rigidbody2D* _start);
  void CheckDisappear();
  void Disappear();
  void Destroy();

  // Copies a template (templates may be kept inactive in the scene) and wakes the copy up at the
  // given place.
  static engine::GameObject* SpawnFromTemplate(engine::GameObject* original,
                                               engine::Transform* parent, engine::Vector3 position,
                                               engine::Quaternion rotation);

 protected:
  virtual void RopeGenerated() {}
  virtual engine::GameObject* GetLinkTemplate() const;
};

}  // namespace game
