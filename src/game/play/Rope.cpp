/*
 * Builds a rope as a chain of hinged links between two bodies and divides it when it is cut.
 * Waking with a start body works out the number of links, lays them on a line or a sagging arc,
 * and hinges each to the one before it and the last to the end body. A cut disables one hinge,
 * tells the balls, and shares the links between this rope and a new one from the template. A
 * remaining part with no kinematic body at its ends starts to disappear. Links point back to their
 * rope, so that reference must change whenever they do.
 */
#include "game/play/Rope.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/GameRandom.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldJson.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelController.h"
#include "game/play/Ball.h"
#include "game/play/Link.h"
#include "game/play/Weight.h"
#include "game/services/StaticHelper.h"

namespace game {
namespace {
bool Alive(const engine::Object* object) { return object && !object->isDestroying(); }

engine::Transform* LinksParent() {
  GameController* controller = StaticHelper::gameController;
  engine::GameObject* parent = controller ? controller->linksParent.get() : nullptr;
  return parent ? parent->transform() : nullptr;
}

engine::Transform* CurrentLevelTransform() {
  LevelController* levels = StaticHelper::levelController;
  engine::GameObject* level = levels ? levels->currentLevel.get() : nullptr;
  return level ? level->transform() : nullptr;
}
}  // namespace

void Rope::describe(engine::FieldVisitor& v) {
  v.field("start", start);
  v.field("end", end);
  v.field("startOffset", startOffset);
  v.field("endOffset", endOffset);
  v.field("extraLinks", extraLinks);
}

// Counts in double what GenerateRope would make, so CheckLoaded can refuse a huge distance before
// anything casts it to int. An end 4.5 link spacings away needs 5 + 1 = 6 links, plus the extra
// ones.
double Rope::PlannedLinks() const {
  if (!start) return 0;
  double minimum = 0;
  if (end) {
    const double d = engine::Vector2::Distance(GetStartPoint(), GetEndPoint());
    minimum = std::ceil(d / LINK_JOINT_LENGTH) + 1;
  }
  return std::max(0.0, minimum + extraLinks);
}

void Rope::CheckLoaded() const {
  if (extraLinks < 0 || extraLinks > MAX_LINKS)
    throw engine::FieldError(
        "extraLinks", std::to_string(extraLinks) + " is outside 0.." + std::to_string(MAX_LINKS));
  const double planned = PlannedLinks();
  if (!(planned <= MAX_LINKS))
    throw engine::FieldError("end", "the rope to it needs " +
                                        std::to_string(static_cast<long long>(planned)) +
                                        " links, more than " + std::to_string(MAX_LINKS));
}

void Rope::Awake() {
  if (start) GenerateRope();
}

engine::GameObject* Rope::SpawnFromTemplate(engine::GameObject* original, engine::Transform* parent,
                                            engine::Vector3 position, engine::Quaternion rotation) {
  if (!original) return nullptr;
  engine::GameObject* copy = original->world().Instantiate(original, parent);
  // The copy is placed before it is activated, so whatever runs on activation finds it in its
  // final position.
  copy->transform()->setPosition(position);
  copy->transform()->setRotation(rotation);
  copy->SetActive(true);
  return copy;
}

engine::GameObject* Rope::GetLinkTemplate() const {
  GameController* controller = StaticHelper::gameController;
  return controller ? controller->ropeLinkTemplate.get() : nullptr;
}

int Rope::CalculateMinimumLinks() const {
  if (!start || !end) return 0;
  float d = engine::Vector2::Distance(GetStartPoint(), GetEndPoint());
  return static_cast<int>(std::ceil(d * (1.f / LINK_JOINT_LENGTH))) + 1;
}

engine::Vector2 Rope::GetStartPoint() const {
  if (!start) return transform()->position();
  return start->transform()->TransformPoint(startOffset);
}

engine::Vector2 Rope::GetEndPoint() const {
  // Without an end the links pile up at the start and hang from it.
  if (!end) return GetStartPoint();
  return end->transform()->TransformPoint(endOffset);
}

std::vector<engine::Vector2> Rope::LinkPositions(engine::Vector2 from, engine::Vector2 to,
                                                 int minimumLinks, int count) {
  std::vector<engine::Vector2> positions;
  positions.reserve(static_cast<size_t>(std::max(count, 0)));
  const float d = engine::Vector2::Distance(from, to);
  // Every gap keeps the spacing of the shortest rope, so each extra link is extra length: the
  // links lie on an arc of that length, sagging below the straight line.
  const float length = minimumLinks > 0 ? d * static_cast<float>(count) / minimumLinks : d;
  if (count <= minimumLinks || d < 1e-4f) {
    // Dividing by count stops one gap short of the end: 5 links over a distance of 4 lie at 0,
    // 0.8, 1.6, 2.4 and 3.2.
    for (int i = 0; i < count; ++i)
      positions.push_back(engine::Vector2::Lerp(from, to, static_cast<float>(i) / count));
    return positions;
  }
  // Half the angle the arc spans: length / d = theta / sin(theta), solved by bisection.
  const float ratio = length / d;
  double lo = 1e-6, hi = engine::Mathf::PI - 1e-6;
  // Between 0 and pi, theta / sin(theta) rises steadily from 1 without bound, so halving the range
  // closes in on a single answer. The 1e-6 margins keep the sine away from zero. A ratio of 2
  // gives a theta of about 1.896.
  for (int step = 0; step < 60; ++step) {
    const double mid = (lo + hi) / 2;
    (mid / std::sin(mid) < ratio ? lo : hi) = mid;
  }
  const float theta = static_cast<float>((lo + hi) / 2);
  const float radius = d / (2 * std::sin(theta));
  const engine::Vector2 along = (to - from) / d;
  engine::Vector2 sag{along.y, -along.x};
  // Of the two perpendiculars the one pointing down is taken; for a vertical rope neither does,
  // and it bulges towards +x.
  if (sag.y > 0 || (sag.y == 0 && sag.x < 0)) sag = sag * -1.f;
  // Once the arc passes half a circle cos(theta) is negative and the centre drops below the chord:
  // at a ratio of 2 and d = 4 the radius is about 2.11 and the centre about 0.67 below.
  const engine::Vector2 centre = (from + to) * 0.5f - sag * (radius * std::cos(theta));
  for (int i = 0; i < count; ++i) {
    const float phi = -theta + 2 * theta * static_cast<float>(i) / count;
    positions.push_back(centre + (along * std::sin(phi) + sag * std::cos(phi)) * radius);
  }
  return positions;
}

void Rope::GenerateRope() {
  const int minimum = CalculateMinimumLinks();
  const int n = minimum + extraLinks;
  links.clear();
  engine::GameObject* linkTemplate = GetLinkTemplate();
  if (n > 0 && !linkTemplate) {
    engine::Log::Error("Rope " + gameObject()->path() + ": no link template to build links from.");
    return;
  }
  const engine::Vector2 from = GetStartPoint();
  const engine::Vector2 to = GetEndPoint();
  engine::Transform* parent = LinksParent();
  engine::Rigidbody2D* previous = start;
  const std::vector<engine::Vector2> positions = LinkPositions(from, to, minimum, n);
  for (int i = 0; i < n; ++i) {
    const engine::Vector2 p = positions[static_cast<size_t>(i)];
    engine::GameObject* made = SpawnFromTemplate(linkTemplate, parent, engine::Vector3(p.x, p.y, 0),
                                                 engine::Quaternion::identity());
    Link* link = made->GetComponent<Link>();
    if (!link || !link->rb || !link->joint) {
      engine::Log::Error("Rope " + gameObject()->path() +
                         ": the link template needs a Link, a Rigidbody2D and a HingeJoint2D.");
      engine::DestroyImmediate(made);
      break;
    }
    link->rope = this;
    link->joint->setConnectedBody(previous);
    links.emplace_back(link);
    // The first link hinges on the start body itself, so its connected anchor is the rope's offset
    // in that body's space.
    if (i == 0) link->joint->setConnectedAnchor(startOffset);
    if (i < n - 1) {
      previous = link->rb;
    } else if (end) {
      // A Weight makes its own connection to the last link; another end body gets a new hinge
      // here.
      if (Weight* weight = end->GetComponent<Weight>()) {
        weight->ConnectRopeEnd(link->rb);
      } else {
        auto* hinge = end->gameObject()->AddComponent<engine::HingeJoint2D>();
        // Switched off so that the connected anchor set by hand below, the last link's own origin,
        // is kept.
        hinge->setAutoConfigureConnectedAnchor(false);
        hinge->setConnectedBody(link->rb);
        hinge->setAnchor(endOffset);
        hinge->setConnectedAnchor({0, 0});
      }
    }
  }
  SignalBallsConnected(true);
  RopeGenerated();
}

void Rope::SignalBallsConnected(bool connected) {
  for (engine::Rigidbody2D* body : {start.get(), end.get()}) {
    if (!body) continue;
    if (Ball* ball = body->GetComponent<Ball>()) {
      if (connected)
        ball->OnRopeConnected(this);
      else
        ball->OnRopeDisconnected(this);
    }
  }
}

void Rope::CutLink(Link* link) {
  if (isDisappearing) return;
  if (link->joint) link->joint->setEnabled(false);
  // The balls must be told before Split, which can clear end and with it the way to the ball
  // there.
  SignalBallsConnected(false);
  Split(link);
}

void Rope::Split(Link* link) {
  // A rope with a start keeps the links before the cut and hands over the rest; one without a
  // start keeps the cut link and those after it. Cutting index 2 of 6 on a rope with a start
  // leaves links 0 and 1 here and moves 2 to 5 to the new piece.
  const bool fromStart = static_cast<bool>(start);
  engine::Transform* parent = fromStart && end ? end->transform() : CurrentLevelTransform();
  auto found = std::find_if(links.begin(), links.end(),
                            [link](const engine::Ref<Link>& l) { return l.get() == link; });
  if (found == links.end()) return;
  const int index = static_cast<int>(found - links.begin());
  const int tail = static_cast<int>(links.size()) - index;
  std::vector<engine::Ref<Link>> before(links.begin(), links.begin() + index);
  std::vector<engine::Ref<Link>> after(links.begin() + index, links.end());

  // With a start this fails only when the rope is a single link. Without one it fails when the
  // last link is cut and at most 2 links come before it.
  if (index + (fromStart ? 1 : -1) > 1 || tail >= 2) {
    GameController* controller = StaticHelper::gameController;
    engine::GameObject* made = SpawnFromTemplate(
        controller ? controller->ropeTemplate.get() : nullptr, parent,
        parent ? parent->position() : engine::Vector3{}, engine::Quaternion::identity());
    Rope* piece = made ? made->GetComponent<Rope>() : nullptr;
    if (piece) {
      made->name += std::to_string(GameRandom::Range(0, 999));
      if (fromStart)
        piece->InitializeFromSplit(after, end);
      else
        piece->InitializeFromSplit(before, nullptr);
      piece->OnSplitOff(link);
    } else {
      engine::Log::Error("Rope " + gameObject()->path() +
                         ": no rope template with a Rope for the cut-off piece.");
    }
  } else {
    // The piece that would be left has no rope to live in.
    for (const auto& l : fromStart ? after : before)
      if (l) engine::Destroy(l->gameObject());
  }
  links = fromStart ? before : after;
  // This runs after links has been reduced but while end is still set.
  OnSplit(link);
  if (start) end.reset();
  // A single link is not kept as a rope: cutting index 1 on a rope with a start leaves just link
  // 0, which is destroyed too.
  if (links.size() <= 1)
    Destroy();
  else
    CheckDisappear();
}

// The body arrives as _start but becomes end, because a split-off piece has no start. Pointing
// each link at this rope lets later cuts and ObjectDestroyer reach the piece instead of the old
// rope.
void Rope::InitializeFromSplit(std::vector<engine::Ref<Link>> newLinks,
                               engine::Rigidbody2D* _start) {
  links = std::move(newLinks);
  for (const auto& l : links)
    if (l) l->rope = this;
  start.reset();
  end = _start;
  CheckDisappear();
}

void Rope::CheckDisappear() {
  // One kinematic body at either end is enough to keep the rope. The flag is set before the call,
  // so OnStartDisappear is not started twice.
  if ((end && end->isKinematic()) || (start && start->isKinematic()) || isDisappearing) return;
  isDisappearing = true;
  OnStartDisappear();
}

void Rope::Disappear() {
  if (isDisappearing) return;
  isDisappearing = true;
  OnStartDisappear();
}

void Rope::Destroy() {
  // Several links of one rope can ask for this in turn, so calls after the first must do nothing.
  // The links are parented to LinksParent rather than to the rope, so they are destroyed one by
  // one.
  if (!Alive(gameObject())) return;
  for (const auto& l : links)
    if (l) engine::Destroy(l->gameObject());
  links.clear();
  engine::Destroy(gameObject());
}

SNIP_REGISTER_COMPONENT(Rope);

}  // namespace game
