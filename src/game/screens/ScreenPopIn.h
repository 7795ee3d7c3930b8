#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The pop-in of the reward and game-over screens' parts: from nothing to full size with a
// springy overshoot, on real time so slow motion never stretches it.
class ScreenPopIn {
 public:
  static constexpr float DURATION = 0.5f;
  static constexpr float AMPLITUDE = 1.f;
  static constexpr float PERIOD = 2.3f;

  // Stops the object's scale tweens first; without animation it is set to full size at once.
  static void Play(engine::GameObject* object, float delay, bool withAnimation,
                   float duration = DURATION, float period = PERIOD);
};

}  // namespace game
