#pragma once

namespace engine {
class Transform;
}

namespace game {

// Where a picked-up key flies: the keys counter of the interface. The key finds it among the
// UI director's headers, so the pieces of play need not know the screens.
class KeyTarget {
 public:
  virtual ~KeyTarget() = default;
  // The counter the key heads for, in screen pixels; none when there is nothing to fly to.
  virtual engine::Transform* KeyCounter() const = 0;
  // A key landed on the counter.
  virtual void OnKeyReachedUI() = 0;
};

}  // namespace game
