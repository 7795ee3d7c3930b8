/*
 * Collects triangles into runs; the clip and backdrop flag are only stored when set and take
 * effect at the next SetState, which also has to come before the first AddTriangle after a Clear.
 */
#include "engine/render/DrawList.h"

namespace engine {

bool DrawList::SameClip(const Clip& a, const Clip& b) {
  if (Unclipped(a) || Unclipped(b)) return Unclipped(a) == Unclipped(b);
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  clip_ = kNoClip;
  backdrop_ = false;
}

void DrawList::SetState(const Texture* texture, BlendMode blend) {
  if (!batches_.empty()) {
    Batch& last = batches_.back();
    if (last.texture == texture && last.blend == blend && SameClip(last.clip, clip_) &&
        last.backdrop == backdrop_)
      return;
    // The last run got no triangles, so it is overwritten in place and keeps its first index.
    if (last.indexCount == 0) {
      last = {texture, blend, last.firstIndex, 0, clip_, backdrop_};
      return;
    }
  }
  batches_.push_back({texture, blend, static_cast<uint32_t>(indices_.size()), 0, clip_, backdrop_});
}

void DrawList::SetClip(const Clip& clip) { clip_ = clip; }

void DrawList::SetBackdrop(bool backdrop) { backdrop_ = backdrop; }

}  // namespace engine
