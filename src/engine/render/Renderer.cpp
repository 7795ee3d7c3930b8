/*
 * Registers a renderer with the render system while it is enabled, and manages its material slots,
 * including the private copy of slot 0.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"

namespace engine {

void Renderer::describe(FieldVisitor& v) {
  v.field("materials", materials);
  v.field("sortingOrder", sortingOrder);
  v.field("backdrop", backdrop);
}

void Renderer::OnEnable() { world().service<RenderSystem>().AddRenderer(this); }
void Renderer::OnDisable() { world().service<RenderSystem>().RemoveRenderer(this); }

const Material* Renderer::drawMaterial(int drawIndex) const {
  if (materials.empty()) return nullptr;
  // With 2 materials, draws 1, 2 and 3 all use slot 1.
  return materials[std::min<size_t>(static_cast<size_t>(drawIndex), materials.size() - 1)].get();
}

void Renderer::setSharedMaterial(MaterialPtr m) {
  if (materials.empty())
    materials.push_back(std::move(m));
  else
    materials[0] = std::move(m);
}

MaterialPtr Renderer::material() {
  if (materials.empty() || !materials[0]) return nullptr;
  // The copy is reused only while it still sits in slot 0. If setSharedMaterial has put another
  // material there, that one is copied instead, so edits never reach the shared original.
  if (instance_ && materials[0] == instance_) return instance_;
  instance_ = std::make_shared<Material>(*materials[0]);
  materials[0] = instance_;
  return instance_;
}

void Renderer::setMaterial(MaterialPtr m) {
  instance_ = m;
  setSharedMaterial(std::move(m));
}

}  // namespace engine
