/*
 * Submits the mesh of the object's MeshFilter, one draw per sub-mesh. drawCount tells how many
 * draws there are and Draw handles one of them, looking up the filter afresh so that a swapped
 * mesh takes effect at once. Draw relies on drawCount for its index range and for there being at
 * least one material.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/render/DrawContext.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/TransformMatrix.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

SNIP_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::describe(FieldVisitor& v) {
  Renderer::describe(v);
  v.field("tint", tint);
}

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return {transform()->position(), {}};
  return filter->mesh->bounds().Transformed(LocalToWorldMatrix(transform()));
}

int MeshRenderer::drawCount() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  // Returning 0 without materials matters to Draw, where materials.size() - 1 would wrap around on
  // an empty list.
  if (!filter || !filter->mesh || materials.empty()) return 0;
  return static_cast<int>(filter->mesh->submeshes.size());
}

void MeshRenderer::Draw(DrawContext& context, int drawIndex) {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return;
  const Mesh& mesh = *filter->mesh;
  // With 2 materials and 4 sub-meshes, draws 1, 2 and 3 use material 1.
  const MaterialPtr& material = materials[std::min<size_t>(drawIndex, materials.size() - 1)];
  if (!material) return;
  const std::vector<int>& indices = mesh.submeshes[drawIndex];
  // The geometry points into the mesh's own vectors, so the mesh must not change while it is in
  // use.
  Geometry g;
  g.positions = mesh.vertices.data();
  g.normals = mesh.normals.data();
  g.uv = mesh.uv.data();
  g.colors = mesh.colors.empty() ? nullptr : mesh.colors.data();
  g.vertexCount = mesh.vertices.size();
  g.indices = indices.data();
  g.indexCount = indices.size();
  g.localBounds = mesh.bounds();
  g.convex = mesh.convex;
  g.neighbours = mesh.neighbours(static_cast<size_t>(drawIndex)).data();
  context.Submit(g, *material, LocalToWorldMatrix(transform()), tint);
}

}  // namespace engine
