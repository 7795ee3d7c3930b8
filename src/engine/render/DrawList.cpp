#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

void DrawList::SetState(const Texture* texture, BlendMode blend) {
  if (!batches_.empty() && batches_.back().texture == texture && batches_.back().blend == blend)
    return;
  if (!batches_.empty() && batches_.back().indexCount == 0) {
    batches_.back().texture = texture;
    batches_.back().blend = blend;
    return;
  }
  batches_.push_back({texture, blend, static_cast<uint32_t>(indices_.size()), 0});
}

}  // namespace engine
