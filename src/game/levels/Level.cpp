/*
 * Tracks one level's targets and balls and decides when it is won or lost. Setup collects both
 * lists and settles whether the key stays; Update runs CheckFinish, which tells the
 * LevelController the outcome, and the finished flag keeps that to one report. OnTargetDestroyed
 * and OnBallDestroyed take objects out of the lists as play goes on. The remaining methods inspect
 * the level's contents, move its root to the origin or replay a stored solution.
 */
#include "game/levels/Level.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/levels/LevelController.h"
#include "game/play/Ball.h"
#include "game/play/Key.h"
#include "game/play/Rope.h"
#include "game/play/Target.h"
#include "game/services/DebugValues.h"
#include "game/services/StaticHelper.h"

namespace game {
namespace {
template <class T>
void RemoveFrom(std::vector<engine::Ref<T>>& list, const T* item) {
  std::erase_if(list, [item](const engine::Ref<T>& r) { return r.get() == item; });
}

template <class T>
std::vector<engine::Ref<T>> Collect(const engine::GameObject& root) {
  std::vector<engine::Ref<T>> out;
  // Objects that are inactive at setup are left out, so they count neither for winning nor for
  // losing.
  for (T* t : root.GetComponentsInChildren<T>())
    if (t->isActiveAndEnabled()) out.emplace_back(t);
  return out;
}

}  // namespace

Level* Level::Current() {
  // The controller's current level comes first; the search of the world covers runs without a
  // controller or with no level set in it.
  if (LevelController* levels = StaticHelper::levelController)
    if (engine::GameObject* level = levels->currentLevel.get())
      if (Level* found = level->GetComponent<Level>()) return found;
  engine::World* world = engine::World::current();
  return world ? world->FindObjectOfType<Level>() : nullptr;
}

void Level::describe(engine::FieldVisitor& v) {
  v.field("camOffset", camOffset);
  v.field("solution", solution);
  v.field("keySolution", keySolution);
}

void Level::CheckLoaded() const {
  const auto* root = gameObject();
  const auto rigidbodies = root->GetComponentsInChildren<engine::Rigidbody2D>(true);
  // Counts inactive objects too, and adds the links each rope plans to have, so a level that is
  // too big is refused by an exception. The sum is a double so that a huge link count cannot wrap
  // round and slip under the limit.
  auto bodies = static_cast<double>(rigidbodies.size());
  for (const Rope* rope : root->GetComponentsInChildren<Rope>(true)) bodies += rope->PlannedLinks();
  if (bodies > MAX_BODIES)
    throw std::invalid_argument(
        "the level holds " + std::to_string(static_cast<long long>(bodies)) +
        " bodies (rope links included), more than " + std::to_string(MAX_BODIES));
}

void Level::Awake() {
  if (engine::Transform* found = transform()->Find("Environment"))
    environment = found->gameObject();
}

void Level::Update() { CheckFinish(); }

void Level::Setup() {
  targets = Collect<Target>(*gameObject());
  balls = Collect<Ball>(*gameObject());
  // The checks on the lists hold for empty ones, so a level without targets would be won at the
  // first action, and one without balls would soon be lost. These flags switch the matching check
  // off.
  dontCheckFinish = targets.empty();
  dontCheckFail = balls.empty();
  SetupKeys();
}

void Level::SetupKeys() {
  if (DebugValues::Current().alwaysSpawnKeys) return;
  LevelController* levels = StaticHelper::levelController;
  // Played by the level tools, with no schedule to ask, a level keeps its key.
  if (!levels) return;
  // The key stays only while some are still to be picked up: 1 in the level and 1 already taken
  // leaves 0, and the key is destroyed.
  if (levels->data.numKeysInLevel - levels->data.numPickedUpKeys > 0) return;
  if (engine::GameObject* key = FindKey()) engine::Destroy(key);
}

engine::GameObject* Level::FindKey() const {
  // A key already being destroyed counts as gone, even while it can still be found among the
  // children.
  for (Key* key : gameObject()->GetComponentsInChildren<Key>(true))
    if (!key->gameObject()->isDestroying()) return key->gameObject();
  return nullptr;
}

void Level::CheckFinish() {
  // Nothing is judged until the player has acted or the level was skipped, so objects that shift
  // while settling cannot end it.
  if (finished || dontCheckFinish || !(hasDoneAction || skipped)) return;
  if (DebugValues::Current().noFinishChecks) return;
  LevelController* levels = StaticHelper::levelController;
  // Winning is checked before losing, so if the last target moves in the frame the last ball goes,
  // the level is won.
  if (HaveAllTargetsMoved()) {
    finished = true;
    if (levels) levels->LevelCompleted();
  }
  if (finished || dontCheckFail) return;
  failCheckAccumulator += engine::Time::deltaTime;
  if (!(failCheckAccumulator > FAIL_CHECK_INTERVAL)) return;
  // One sample per frame, even after a long frame.
  failCheckAccumulator -= FAIL_CHECK_INTERVAL;
  // The samples form a ring: each new one overwrites the oldest. Losing needs every slot to be
  // true, so one sample that still finds a ball holds the loss back until it is overwritten a full
  // round later.
  failCheckIndex = (failCheckIndex + 1) % static_cast<int>(failChecks.size());
  failChecks[static_cast<size_t>(failCheckIndex)] = AreAllBallsDestroyed();
  if (!AreAllFailChecksTrue()) return;
  finished = true;
  if (levels && !levels->currentLevelCompleted) levels->LevelFailed();
}

void Level::OnTargetDestroyed(Target* target) { RemoveFrom(targets, target); }
void Level::OnBallDestroyed(Ball* ball) { RemoveFrom(balls, ball); }

void Level::SkipLevel() {
  for (const auto& target : targets)
    if (target) target->Explode();
  // Lets CheckFinish run although the player has done nothing; the win itself still comes from the
  // targets.
  skipped = true;
}

void Level::DestroyAllObjects() {
  for (engine::Transform* child : transform()->children()) engine::Destroy(child->gameObject());
}

bool Level::HaveAllTargetsMoved() const {
  // A target whose reference has gone empty counts as moved, so a destroyed target does not block
  // the win.
  return std::all_of(targets.begin(), targets.end(),
                     [](const engine::Ref<Target>& t) { return !t || t->HasMoved(); });
}

bool Level::AreAllBallsDestroyed() const {
  return std::none_of(balls.begin(), balls.end(),
                      [](const engine::Ref<Ball>& b) { return b && !b->isDestroying(); });
}

bool Level::AreAllFailChecksTrue() const {
  return std::all_of(failChecks.begin(), failChecks.end(), [](bool b) { return b; });
}

// An attached ball counts as moving even when it hangs still. A free one has stopped when its body
// sleeps or its speed is at most 0.1, which is 0.01 squared; a ball without a body counts as
// stopped.
bool Level::HaveAllBallsStopped() const {
  return std::all_of(balls.begin(), balls.end(), [](const engine::Ref<Ball>& b) {
    if (!b) return true;
    if (b->IsAttached()) return false;
    engine::Rigidbody2D* rb = b->rb;
    return !rb || rb->IsSleeping() || rb->velocity().sqrMagnitude() <= 0.01f;
  });
}

int Level::GetInvalidRopes() const {
  int invalid = 0;
  for (Rope* rope : gameObject()->GetComponentsInChildren<Rope>(true))
    if (!rope->start || !rope->end) ++invalid;
  return invalid;
}

// Asks for at least one target, a key and no rope with a missing end; balls are not required.
bool Level::IsValid() const {
  return !gameObject()->GetComponentsInChildren<Target>(true).empty() && FindKey() &&
         GetInvalidRopes() == 0;
}

std::string Level::GetLevelInfo() const {
  const int ropes = static_cast<int>(gameObject()->GetComponentsInChildren<Rope>(true).size());
  const int cans = static_cast<int>(gameObject()->GetComponentsInChildren<Target>(true).size());
  const int ballCount = static_cast<int>(gameObject()->GetComponentsInChildren<Ball>(true).size());
  const int invalid = GetInvalidRopes();
  std::string info =
      IsValid() ? "<color=#99ff33>[LevelInfo] </color>" : "<color=#ff0000>[LevelInfo] </color>";
  info += "<color=#ff6600>[" + gameObject()->name + "]</color> Ropes: " + std::to_string(ropes) +
          ", Targets: " + std::to_string(cans) + ", Balls: " + std::to_string(ballCount) +
          ", Key: " + (FindKey() ? "Yes" : "No");
  if (invalid > 0) info += ", Invalid ropes: " + std::to_string(invalid);
  return info;
}

void Level::PrintLevelInfo() const { engine::Log::Info(GetLevelInfo()); }

void Level::FixLevelOffset() {
  engine::Vector3 offset = transform()->localPosition();
  if (engine::Mathf::Approximately(offset.x, 0) && engine::Mathf::Approximately(offset.y, 0) &&
      engine::Mathf::Approximately(offset.z, 0))
    return;
  char position[96];
  std::snprintf(position, sizeof position, "(%.2f, %.2f, %.2f)", offset.x, offset.y, offset.z);
  engine::Log::Info("[Level " + gameObject()->name + "] Fixing level offset: " + position);
  // Hands the root's offset to its direct children: with the root at (0, 1, 0), a child at (2, 3,
  // 0) goes to (2, 4, 0). The children keep their place in the world as long as the root is
  // neither rotated nor scaled.
  for (engine::Transform* child : transform()->children())
    child->setLocalPosition(child->localPosition() + offset);
  transform()->setLocalPosition({0, 0, 0});
}

void Level::PlaySolution() {
  engine::InputScript script;
  // The key solution is played only when there is one and the key is still in the level; otherwise
  // the ordinary solution is used.
  script.actions = keySolution.empty() || !FindKey() ? solution : keySolution;
  world().service<engine::Input>().Play(script);
}

SNIP_REGISTER_COMPONENT(Level);

}  // namespace game
