#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class DrawList;
class TextTextureCache;
class Graphic;
class GameObject;
class World;

// One graphic as the interface draws it this frame.
struct UIDrawItem {
  Graphic* graphic = nullptr;
  float alpha = 1;
  bool blocksRaycasts = true;
  bool visible = true;  // false for a mask's hidden graphic, which still takes input
  std::optional<Rect> clip;
  float canvasScale = 1;
};

// The interface of a world: fits the root canvases to the screen and runs their layout after
// LateUpdate, and draws them over the world in the interface render pass.
class UISystem {
 public:
  explicit UISystem(World& world);
  ~UISystem();
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);

  // Pixels between the screen's bottom edge and its safe area; set by the platform layer.
  float safeAreaBottom = 0;

  // The screen in pixels: the Display's, or the reference resolution when there is none.
  Vector2 screenSize() const;
  void UpdateLayout();
  void Render();
  // Every graphic of the active root canvases, back to front.
  std::vector<UIDrawItem> CollectDrawItems();
  TextTextureCache& textCache() { return *textCache_; }

 private:
  std::vector<Canvas*> SortedRoots() const;
  void LayoutTree(GameObject* object, const std::optional<Rect>& parentRect);
  World& world_;
  std::vector<Canvas*> canvases_;
  std::unique_ptr<TextTextureCache> textCache_;
  std::unique_ptr<DrawList> list_;
};

}  // namespace engine
