/*
 * Lays out the canvases after the late update and again when rendering, then flattens their trees
 * into a list of draw items and paints it into one draw list for the RenderSystem. Root canvases
 * go by sorting order and objects go parent first, so later items cover earlier ones. Layout and
 * collection are separate walks: LayoutTree sizes and arranges, while Walk carries group state and
 * clipping down to the graphics.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/app/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextTextureCache.h"
#include "engine/ui/UIPainter.h"

namespace engine {
namespace {

constexpr int kLayoutHookOrder = 500;

// Rectangles that do not meet give zero width or height, not a missing clip, which would mean
// drawing everywhere: 0 to 10 against 20 to 30 starts at 20 with width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Meshes inside the canvas (marked by the layout) are drawn by the interface cameras, clipped
// like the graphics.
void MarkInterfaceMeshes(GameObject* object, const GroupState& state,
                         const std::optional<Rect>& clip, int screenHeight) {
  for (Renderer* renderer : object->GetComponents<Renderer>()) {
    renderer->interfaceClip =
        state.alpha <= 0 ? DrawList::Clip{0, 0, 0, 0} : UIPainter::PixelClip(clip, screenHeight);
  }
}

// The rectangle of the object's parent, as RectTransform::parentRect sees it.
std::optional<Rect> ParentRectOf(const GameObject* object) {
  const auto* rt = object->GetComponent<RectTransform>();
  const RectTransform* parent = rt ? rt->parentRect() : nullptr;
  if (!parent) return std::nullopt;
  return parent->rect();
}

// Syncs the object's layout rectangle, if it has one, and returns it for its children.
std::optional<Rect> SyncRect(const GameObject* object, const std::optional<Rect>& parentRect) {
  // Without a RectTransform the result is empty, so the children are synced as if they had no
  // parent rectangle.
  const auto* rt = object->GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  const Rect* within = parentRect ? &*parentRect : nullptr;
  rt->SyncWithin(within);
  return rt->RectWithin(within);
}

// State and clip are passed by value, so changes made here reach this object and its descendants
// but not its siblings.
void Walk(GameObject* object, const std::optional<Rect>& parentRect, GroupState state,
          std::optional<Rect> clip, float scale, int screenHeight, std::vector<UIDrawItem>& out) {
  if (!object->activeSelf() || object->isDestroying()) return;
  for (CanvasGroup* group : object->GetComponents<CanvasGroup>()) {
    if (!group->enabled()) continue;
    // Drops what the ancestors contributed before this group's own values are applied. Otherwise
    // alphas multiply (0.5 inside 0.5 gives 0.25) and a flag stays true only while each group
    // agrees.
    if (group->ignoreParentGroups) state = GroupState{};
    state.alpha *= group->alpha;
    state.interactable = state.interactable && group->interactable;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
  }
  Mask* mask = object->GetComponent<Mask>();
  if (mask && !mask->enabled()) mask = nullptr;
  const std::optional<Rect> own = SyncRect(object, parentRect);
  for (Graphic* graphic : object->GetComponents<Graphic>()) {
    if (!graphic->enabled()) continue;
    // A mask that hides its graphic still produces an item, marked as not visible, which Render
    // passes over.
    out.push_back({graphic, state.alpha, state.blocksRaycasts, !(mask && !mask->showMaskGraphic),
                   clip, scale});
  }
  MarkInterfaceMeshes(object, state, clip, screenHeight);
  // Narrowed only after the object's own graphics and meshes are handled, so a mask clips its
  // children but not itself. Nested masks intersect.
  if (mask) clip = clip ? Intersect(*clip, mask->WorldClip()) : mask->WorldClip();
  for (Transform* child : object->transform()->children())
    Walk(child->gameObject(), own, state, clip, scale, screenHeight, out);
}

}  // namespace

UISystem::UISystem(World& world)
    : world_(world),
      textCache_(std::make_unique<TextTextureCache>()),
      list_(std::make_unique<DrawList>()) {
  // Pointer input reaches the interface as soon as there is one.
  world.service<EventSystem>();
  // Both hooks capture this, so the system must live for as long as the world can run them.
  world.AddHook(World::Phase::AfterLateUpdate, kLayoutHookOrder, [this] { UpdateLayout(); });
  world.AddHook(World::Phase::Render, RenderOrder::kInterface, [this] { Render(); });
}

UISystem::~UISystem() = default;

// A second registration is ignored, so a canvas is not laid out or drawn twice. The pointers are
// not owned: a canvas has to unregister before it is destroyed.
void UISystem::Register(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
    canvases_.push_back(canvas);
}

void UISystem::Unregister(Canvas* canvas) { std::erase(canvases_, canvas); }

Vector2 UISystem::screenSize() const {
  if (const Display* display = world_.findService<Display>())
    return {static_cast<float>(display->width), static_cast<float>(display->height)};
  // Lets layout run without a Display, which Render does require.
  return {1080, 1920};
}

std::vector<Canvas*> UISystem::SortedRoots() const {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : canvases_)
    if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) roots.push_back(canvas);
  // Stable, so canvases with equal sorting orders keep the order in which they were registered.
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

// Fitting and arranging change only the object's own rectangle and its children's, so the
// rectangle an object has once synced holds for its whole subtree's walk.
void UISystem::LayoutTree(GameObject* object, const std::optional<Rect>& parentRect) {
  if (!object->activeSelf() || object->isDestroying()) return;
  // The order matters: fitting sets the object's size, arranging places the children within it,
  // and only then is the rectangle synced and handed down to them.
  if (auto* fitter = object->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled())
    fitter->Fit();
  if (auto* group = object->GetComponent<LayoutGroup>(); group && group->enabled())
    group->Arrange();
  const std::optional<Rect> own = SyncRect(object, parentRect);
  // Before any camera draws, so that no world camera draws a mesh new to the canvas.
  for (Renderer* renderer : object->GetComponents<Renderer>()) renderer->inInterface = true;
  for (Transform* child : object->transform()->children()) LayoutTree(child->gameObject(), own);
}

void UISystem::UpdateLayout() {
  Vector2 screen = screenSize();
  for (Canvas* canvas : SortedRoots()) {
    // Fitted before its tree is laid out, so that the objects below work from the current screen
    // size.
    canvas->Fit(static_cast<int>(screen.x), static_cast<int>(screen.y));
    LayoutTree(canvas->gameObject(), ParentRectOf(canvas->gameObject()));
  }
}

std::vector<UIDrawItem> UISystem::CollectDrawItems() {
  std::vector<UIDrawItem> items;
  for (Canvas* canvas : SortedRoots()) {
    // The canvas's own groups are applied by the walk; start from those above it.
    GroupState start;
    if (Transform* parent = canvas->transform()->parent())
      start = ResolveGroups(parent->gameObject());
    Walk(canvas->gameObject(), ParentRectOf(canvas->gameObject()), start, std::nullopt,
         canvas->scaleFactor(), static_cast<int>(screenSize().y), items);
  }
  return items;
}

void UISystem::Render() {
  Display* display = world_.findService<Display>();
  // Leaving here also skips EndFrame, so cached text does not age while nothing is painted.
  if (!display || !display->renderer) return;
  // Repeats the layout to pick up changes made since the late update hook ran.
  UpdateLayout();
  list_->Clear();
  UIPainter painter(*list_, display->width, display->height);
  PaintContext context;
  context.text = textCache_.get();
  for (const UIDrawItem& item : CollectDrawItems()) {
    if (!item.visible || item.alpha <= 0) continue;
    // An empty clip would hide the graphic anyway, so painting it is spared.
    if (item.clip && (item.clip->width <= 0 || item.clip->height <= 0)) continue;
    // Set for each item, including those without a clip, so that the previous item's clip does not
    // carry over.
    painter.SetClip(item.clip);
    context.alpha = item.alpha;
    context.canvasScale = item.canvasScale;
    item.graphic->Paint(painter, context);
  }
  world_.service<RenderSystem>().DrawOver(*list_);
  // Comes after painting, when the text drawn in this frame has been stamped as used and so
  // outlasts the clean-up.
  textCache_->EndFrame();
}

}  // namespace engine
