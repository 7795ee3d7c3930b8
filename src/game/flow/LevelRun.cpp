/*
 * Builds one level in its own world, advances it in fixed frames, lets the caller act on it and
 * judges the outcome. A caller constructs the run, checks built(), calls Settle, then plays swipes
 * or cuts directly, and ends with RunOut and Won; the methods that use the level dereference it
 * unchecked. The clock, the tweens and the saved-data store are global and are reset or redirected
 * by the constructor and the destructor, so two runs must not be alive at once in a process.
 */
#include "game/flow/LevelRun.h"

#include <algorithm>

#include "engine/app/EngineSystems.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/levels/Level.h"
#include "game/levels/LevelStage.h"
#include "game/levels/LevelsData.h"
#include "game/play/Chain.h"
#include "game/play/GameInput.h"
#include "game/play/Key.h"
#include "game/play/Link.h"
#include "game/play/Rope.h"
#include "game/play/gadgets/Balloon.h"
#include "game/services/PersistentData.h"

namespace game {

LevelRun::LevelRun(const LevelTemplate& level) {
  engine::Time::Reset();
  engine::tween::Reset();
  PersistentData::SetStore(&store_);
  world_ = std::make_unique<engine::World>();
  engine::InstallEngineSystems(*world_);
  // Returning here leaves level_ null, which built() reports. The object still counts as
  // constructed, so the destructor runs and puts the global state back.
  if (!LevelStage::Build(*world_, problem_)) return;
  engine::GameObject* root = engine::Prefabs::Instantiate(*world_, level.asset);
  level_ = root ? root->GetComponent<Level>() : nullptr;
  if (!level_)
    problem_ = root ? "the root has no Level" : engine::Prefabs::lastError();
  else
    root->name = level.name;
  // Held as Refs, not plain pointers, because a key can be destroyed during play and KeyTaken must
  // be able to notice that.
  if (level_)
    for (Key* key : root->GetComponentsInChildren<Key>(true)) keys_.emplace_back(key);
}

LevelRun::~LevelRun() {
  engine::tween::Reset();
  // The world goes before the store is taken away, so an object that touches saved data while
  // being destroyed still reaches this run's memory store.
  world_.reset();
  PersistentData::SetStore(nullptr);
  engine::Time::Reset();
}

void LevelRun::Settle() {
  level_->Setup();
  // The double clock, as the bot in the game measures it: the float one reaches the delay a
  // frame later, so the check would replay a different game.
  while (engine::Time::unscaledClock < Level::SOLUTION_START_DELAY) Frame();
}

void LevelRun::Frame() { world_->Frame(FRAME_SECONDS); }

float LevelRun::seconds() const { return engine::Time::time; }

// Only hands the script over and returns; the actions take effect in the frames run afterwards,
// usually by RunOut.
void LevelRun::Play(const std::vector<engine::InputAction>& actions) {
  engine::InputScript script;
  script.actions = actions;
  world_->service<engine::Input>().Play(script);
}

// Ropes without links are left out because Cut indexes the middle link, which an empty list does
// not have. A Chain is a kind of Rope, so the cast is needed to tell them apart.
std::vector<Rope*> LevelRun::CuttableRopes() const {
  std::vector<Rope*> ropes;
  for (Rope* rope : level_->gameObject()->GetComponentsInChildren<Rope>())
    if (!dynamic_cast<Chain*>(rope) && !rope->isDestroying() && !rope->isDisappearing &&
        !rope->links.empty())
      ropes.push_back(rope);
  return ropes;
}

// With 7 links the middle is index 3, with 8 it is index 4. The level is told of the cut here,
// since a direct cut does not pass through the input service; if the middle link is already gone,
// nothing is cut and nothing is reported.
void LevelRun::Cut(Rope& rope) {
  Link* middle = rope.links[rope.links.size() / 2].get();
  if (!middle) return;
  rope.CutLink(middle);
  level_->OnRopeCut();
}

std::vector<Balloon*> LevelRun::Balloons() const {
  std::vector<Balloon*> balloons;
  for (Balloon* balloon : level_->gameObject()->GetComponentsInChildren<Balloon>())
    if (!balloon->popped) balloons.push_back(balloon);
  return balloons;
}

void LevelRun::Pop(Balloon& balloon) {
  balloon.Pop();
  level_->OnBalloonPopped();
}

// Bodies that are not dynamic are ignored, so a moving kinematic one does not hold up the end of a
// run. A world without dynamic bodies counts as asleep.
bool LevelRun::AllAsleep() const {
  for (engine::Rigidbody2D* body : world_->FindObjectsOfType<engine::Rigidbody2D>())
    if (body->bodyType() == engine::RigidbodyType2D::Dynamic && body->IsAwake()) return false;
  return true;
}

// Settling time starts to count once the input script is finished, so a long solution does not use
// it up. The sleep test comes after a frame has run, which gives bodies a chance to react to a cut
// made just before the call.
void LevelRun::RunOut(float settleSeconds, bool stopWhenAsleep) {
  engine::Input& input = world_->service<engine::Input>();
  float settled = 0;
  while (!level_->IsFinished() && settled < settleSeconds) {
    Frame();
    if (!input.scriptFinished()) continue;
    settled += engine::Time::deltaTime;
    if (stopWhenAsleep && AllAsleep()) break;
  }
}

std::vector<const void*> LevelRun::CrossedBy(engine::Vector2 from, engine::Vector2 to) const {
  std::vector<const void*> crossed;
  const engine::Vector2 direction = (to - from).normalized();
  const float distance = (to - from).magnitude();
  for (const auto& hit :
       engine::Physics2D::CircleCastAll(from, GameInput::CUT_WIDTH, direction, distance,
                                        engine::Physics2D::DefaultRaycastLayers)) {
    if (!hit.collider) continue;
    engine::GameObject* object = hit.collider->gameObject();
    // A swipe usually touches several links of one rope; pushing the owning rope lets the sort and
    // unique below reduce them to one entry. A poppable is entered as its GameObject, so compare
    // it with that address and not with the Balloon's. Sorting by address makes two results
    // comparable but loses the order along the swipe.
    if (Link* link = object->GetComponent<Link>(); link && link->rope)
      crossed.push_back(link->rope.get());
    else if (object->GetComponent<GameInput::Poppable>())
      crossed.push_back(object);
  }
  std::sort(crossed.begin(), crossed.end());
  crossed.erase(std::unique(crossed.begin(), crossed.end()), crossed.end());
  return crossed;
}

engine::Vector2 LevelRun::ViewportToLevel(engine::Vector2 viewport) const {
  engine::Camera* camera = engine::Camera::main();
  // Without a main camera the result is the origin, which a caller cannot tell from a real point
  // there.
  if (!camera) return {};
  const engine::Vector3 p = GameInput::OnScenePlane(camera->ViewportPointToRay(viewport), 0);
  return {p.x, p.y};
}

// A Ref that has become empty counts as taken. A level without keys gives false.
bool LevelRun::KeyTaken() const {
  return std::any_of(keys_.begin(), keys_.end(),
                     [](const engine::Ref<Key>& key) { return !key || key->pickedUp; });
}

// Being finished is not enough: the targets must all have moved as well.
bool LevelRun::Won() const { return level_->IsFinished() && level_->HaveAllTargetsMoved(); }

}  // namespace game
