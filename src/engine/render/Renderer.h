#pragma once
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/PixelRect.h"
#include "engine/scene/Component.h"

namespace engine {

class DrawContext;

// Base of everything that draws in the world. `materials` are shared; `material()` gives this
// renderer its own copy of the first one (made on first use, kept afterwards).
class Renderer : public Component {
 public:
  std::vector<MaterialPtr> materials;
  // Breaks ties in the back-to-front order: higher draws later (in front).
  int sortingOrder = 0;
  // Part of the backdrop behind everything (drawn first, fixed to the camera): a software frame
  // keeps its pixels from frame to frame instead of drawing it again.
  bool backdrop = false;
  // A renderer inside a canvas is part of the interface: the interface marks it every frame it
  // draws, with the clip of the masks above it (in target pixels). Only cameras that draw the
  // interface draw it; an empty clip hides it (its canvas group is faded out).
  bool inInterface = false;
  PixelRect interfaceClip;  // the whole target

  void describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  MaterialPtr sharedMaterial() const { return materials.empty() ? nullptr : materials[0]; }
  void setSharedMaterial(MaterialPtr m);
  // This renderer's own instance of the first material; nullptr when there is none.
  MaterialPtr material();
  // Uses `m` as this renderer's own material (no copy is made).
  void setMaterial(MaterialPtr m);

  // World-space box of what it draws; frustum tests and the draw order use it.
  virtual Bounds bounds() const = 0;
  // Number of draws (one per material slot) and their material.
  virtual int drawCount() const { return static_cast<int>(materials.size()); }
  // The material of a draw (its queue orders the draw); the last one covers further draws.
  const Material* drawMaterial(int drawIndex) const;
  virtual void Draw(DrawContext& context, int drawIndex) = 0;

 private:
  MaterialPtr instance_;  // the copy material() made, while it is still in use
};

}  // namespace engine
