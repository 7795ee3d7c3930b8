/*
 * Turns raw pointer input into handler calls on interface objects. The constructor hooks the Input
 * service; each event then raycasts the draw items, updates the hover chain and finds a handler by
 * climbing the parents. State is kept per pointer id from the first event until release: the
 * pressed object, the drag target and the hovered chain. Objects are held through Ref and checked
 * again between calls, because handlers may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Components being destroyed or inactive do not count, so the search for a handler moves on to the
// parent.
template <class Handler>
bool Handles(GameObject* object) {
  for (const auto& c : object->components())
    if (dynamic_cast<Handler*>(c.get()) && !c->isDestroying() && c->isActiveAndEnabled())
      return true;
  return false;
}

// The first object from `start` up its parents that handles the event.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
  for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
    if (Handles<Handler>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Calls every handler on the object; handlers may destroy or deactivate things as they run.
template <class Handler, class Fn>
void Execute(GameObject* object, Fn fn) {
  if (!object) return;
  Ref<GameObject> alive = object;
  // Targets are gathered before any handler runs, since a handler that adds or removes components
  // would disturb a loop over the live list.
  std::vector<Ref<Component>> targets;
  for (const auto& c : object->components())
    if (dynamic_cast<Handler*>(c.get())) targets.emplace_back(c.get());
  for (const Ref<Component>& target : targets) {
    // Checked before each call, because an earlier handler may have destroyed the object or
    // disabled this component.
    if (!alive || !target || target->isDestroying() || !target->isActiveAndEnabled()) continue;
    fn(*dynamic_cast<Handler*>(target.get()));
  }
}

// Lists the hit object and all its ancestors, so a pointer over a child also hovers its parents.
std::vector<Ref<GameObject>> Chain(GameObject* hit) {
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
    chain.emplace_back(t->gameObject());
  return chain;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, GameObject* object) {
  return std::any_of(chain.begin(), chain.end(),
                     [object](const Ref<GameObject>& r) { return r.get() == object; });
}

}  // namespace

// The callbacks capture `this`, so the destructor has to take every one of them out of Input
// again.
EventSystem::EventSystem(World& world) : world_(world) {
  Input& input = world.service<Input>();
  input.isOverInteractableUI = [this](Vector2 p) { return IsPointerOverUI(p); };
  input.locateUIObject = [this](const std::string& name) -> std::optional<Vector2> {
    GameObject* object = FindByName(name);
    if (!object || !object->GetComponent<RectTransform>()) return std::nullopt;
    // Layout must be current before the corners are read, or the centre could come from an old
    // position.
    world_.service<UISystem>().UpdateLayout();
    return ScreenCenterOf(object);
  };
  input.nameUIObjectAt = [this](Vector2 p) -> std::string {
    GameObject* hit = Raycast(p);
    return hit ? hit->name : "";
  };
  // The destructor removes these tokens by index, so the order here must stay down, move, up, key.
  inputTokens_ = {input.onPointerDown.Add([this](Vector2 p, int id) { PointerDown(p, id); }),
                  input.onPointerMove.Add([this](Vector2 p, int id) { PointerMove(p, id); }),
                  input.onPointerUp.Add([this](Vector2 p, int id) { PointerUp(p, id); }),
                  input.onKeyDown.Add([this](SDL_Keycode key) {
                    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) PressBack();
                  })};
}

EventSystem::~EventSystem() {
  // Input may no longer be available at this point, in which case there is nothing to unhook.
  Input* input = world_.findService<Input>();
  if (!input) return;
  input->isOverInteractableUI = nullptr;
  input->locateUIObject = nullptr;
  input->nameUIObjectAt = nullptr;
  input->onPointerDown.Remove(inputTokens_[0]);
  input->onPointerMove.Remove(inputTokens_[1]);
  input->onPointerUp.Remove(inputTokens_[2]);
  input->onKeyDown.Remove(inputTokens_[3]);
}

GameObject* EventSystem::FindByName(const std::string& name) {
  // Searches draw items only, so an object without a graphic is not found by name.
  for (const UIDrawItem& item : world_.service<UISystem>().CollectDrawItems())
    if (item.graphic->gameObject()->name == name) return item.graphic->gameObject();
  return nullptr;
}

void EventSystem::PressBack() {
  backPressFrame_ = Time::frameCount;
  backPressTaken_ = false;
}

bool EventSystem::TakeBackPress() {
  // A press nobody takes expires by itself once the frame count moves on.
  if (backPressFrame_ != Time::frameCount || backPressTaken_) return false;
  backPressTaken_ = true;
  return true;
}

GameObject* EventSystem::Raycast(Vector2 p) {
  UISystem& ui = world_.service<UISystem>();
  ui.UpdateLayout();
  std::vector<UIDrawItem> items = ui.CollectDrawItems();
  // Items come in drawing order, so walking backwards tests the topmost graphic first.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->blocksRaycasts || !it->graphic->raycastTarget) continue;
    if (it->clip && !it->clip->Contains(p)) continue;
    if (it->graphic->HitTest(p)) return it->graphic->gameObject();
  }
  return nullptr;
}

// Sends exits before enters, and only for objects whose state changed: moving between two children
// of one panel leaves the panel without either event. The new chain is stored before any handler
// runs, and the loops use local copies.
void EventSystem::UpdateHover(Pointer& pointer, GameObject* hit) {
  std::vector<Ref<GameObject>> next = Chain(hit);
  std::vector<Ref<GameObject>> previous = pointer.hovered;
  pointer.hovered = next;
  for (const Ref<GameObject>& old : previous)
    if (old && !Contains(next, old.get()))
      Execute<IPointerExitHandler>(old.get(), [&](auto& h) { h.OnPointerExit(pointer.data); });
  for (const Ref<GameObject>& entered : next)
    if (entered && !Contains(previous, entered.get()))
      Execute<IPointerEnterHandler>(entered.get(),
                                    [&](auto& h) { h.OnPointerEnter(pointer.data); });
}

void EventSystem::PointerDown(Vector2 position, int pointerId) {
  Pointer& pointer = pointers_[pointerId];
  pointer.data = PointerEventData{};
  pointer.data.pointerId = pointerId;
  pointer.data.position = pointer.data.pressPosition = position;
  pointer.down = true;
  GameObject* hit = Raycast(position);
  UpdateHover(pointer, hit);
  // A down handler anywhere up the chain is preferred over a click handler, even a closer one.
  // With only a click handler, the press is remembered for PointerUp and no down call is made.
  GameObject* press = FindHandler<IPointerDownHandler>(hit);
  if (!press) press = FindHandler<IPointerClickHandler>(hit);
  pointer.press = press;
  pointer.data.pointerPress = press;
  GameObject* drag = FindHandler<IDragHandler>(hit);
  if (!drag) drag = FindHandler<IBeginDragHandler>(hit);
  pointer.drag = drag;
  if (press) Execute<IPointerDownHandler>(press, [&](auto& h) { h.OnPointerDown(pointer.data); });
}

void EventSystem::PointerMove(Vector2 position, int pointerId) {
  Pointer& pointer = pointers_[pointerId];
  pointer.data.delta = position - pointer.data.position;
  pointer.data.position = position;
  UpdateHover(pointer, Raycast(position));
  if (!pointer.down) return;
  // With a threshold of 10 and a press at x = 100, a move to 106 does nothing; a further move to
  // 112 starts the drag with a delta of 12, not 6.
  if (pointer.drag && !pointer.data.dragging &&
      Vector2::Distance(position, pointer.data.pressPosition) >= dragThreshold) {
    pointer.data.dragging = true;
    pointer.data.pointerDrag = pointer.drag.get();
    // The first drag step covers the travel under the threshold too: dragged content keeps
    // up with the finger.
    pointer.data.delta = position - pointer.data.pressPosition;
    Execute<IBeginDragHandler>(pointer.drag.get(), [&](auto& h) { h.OnBeginDrag(pointer.data); });
    if (pointer.press && pointer.press.get() != pointer.drag.get()) {
      // The drag takes the pointer over: the pressed object is released without a click.
      GameObject* released = pointer.press.get();
      // Cleared before the call, so PointerUp finds no press and sends neither a second up nor a
      // click.
      pointer.press.reset();
      pointer.data.pointerPress = nullptr;
      Execute<IPointerUpHandler>(released, [&](auto& h) { h.OnPointerUp(pointer.data); });
    }
  }
  // Also runs in the move that began the drag, so OnBeginDrag is followed at once by the first
  // OnDrag.
  if (pointer.data.dragging && pointer.drag)
    Execute<IDragHandler>(pointer.drag.get(), [&](auto& h) { h.OnDrag(pointer.data); });
}

void EventSystem::PointerUp(Vector2 position, int pointerId) {
  Pointer& pointer = pointers_[pointerId];
  if (!pointer.down) return;
  // Delivers the last stretch of travel first; this can still start a drag and cancel the click.
  if (!(position == pointer.data.position)) PointerMove(position, pointerId);
  pointer.data.delta = {};
  GameObject* hit = Raycast(position);
  if (GameObject* press = pointer.press.get()) {
    Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(pointer.data); });
    // The press is tested again because OnPointerUp may have destroyed it. A click needs the
    // release to lead to the same object, so sliding off a button before letting go does not click
    // it.
    if (pointer.press && FindHandler<IPointerClickHandler>(hit) == press)
      Execute<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(pointer.data); });
  }
  if (pointer.data.dragging && pointer.drag)
    Execute<IEndDragHandler>(pointer.drag.get(), [&](auto& h) { h.OnEndDrag(pointer.data); });
  // A released pointer hovers nothing, so everything still hovered receives its exit before the
  // entry is erased.
  UpdateHover(pointer, nullptr);
  pointers_.erase(pointerId);
}

Vector2 EventSystem::ScreenCenterOf(GameObject* object) {
  auto* rt = object ? object->GetComponent<RectTransform>() : nullptr;
  if (!rt) return {};
  auto corners = rt->GetWorldCorners();
  // Averages two opposite corners: (100, 200) and (300, 260) give (200, 230).
  return Vector2(corners[0] + corners[2]) * 0.5f;
}

bool EventSystem::Tap(GameObject* object) {
  if (!object || !object->activeInHierarchy()) return false;
  world_.service<UISystem>().UpdateLayout();
  Vector2 p = ScreenCenterOf(object);
  GameObject* hit = Raycast(p);
  // Decided before the events are sent, since their handlers may move or destroy the object. The
  // press goes out even when something else covers the object; the covering object then receives
  // it and the result is false.
  bool reached = hit && (hit == object || hit->transform()->IsChildOf(object->transform()));
  PointerDown(p);
  PointerUp(p);
  return reached;
}

}  // namespace engine
