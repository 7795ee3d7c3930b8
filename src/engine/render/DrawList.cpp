#include "engine/render/DrawList.h"

namespace engine {
namespace {
bool SameClip(const DrawList::Clip& a, const DrawList::Clip& b) {
  if (DrawList::Unclipped(a) || DrawList::Unclipped(b))
    return DrawList::Unclipped(a) == DrawList::Unclipped(b);
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
}  // namespace

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  clip_ = kNoClip;
}

void DrawList::SetState(const Texture* texture, BlendMode blend) {
  if (!batches_.empty()) {
    Batch& last = batches_.back();
    if (last.texture == texture && last.blend == blend && SameClip(last.clip, clip_)) return;
    if (last.indexCount == 0) {
      last = {texture, blend, last.firstIndex, 0, clip_};
      return;
    }
  }
  batches_.push_back({texture, blend, static_cast<uint32_t>(indices_.size()), 0, clip_});
}

void DrawList::SetClip(const Clip& clip) { clip_ = clip; }

}  // namespace engine
