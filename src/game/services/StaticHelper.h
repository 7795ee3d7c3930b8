#pragma once
#include "engine/scene/Ref.h"

namespace game {

class CameraController;
class GameController;
class EnergyController;
class LevelController;
class VisualController;
class UIDirector;
class Audio;
class DebugUI;
class LevelTransition;
class TutorialController;
class GameInput;
class UnlockController;

// The service registry: the one instance of each controller of the game scene. Filled by the
// start-up component before anything else is created; every component reaches its
// collaborators through it. References read empty once their controller is destroyed.
class StaticHelper {
 public:
  static inline engine::Ref<CameraController> cameraController;
  static inline engine::Ref<GameController> gameController;
  static inline engine::Ref<EnergyController> energyController;
  static inline engine::Ref<LevelController> levelController;
  static inline engine::Ref<VisualController> visualController;
  static inline engine::Ref<UIDirector> uiDirector;
  static inline engine::Ref<Audio> audio;
  // Found on a root object of the active scene, also while that object is inactive.
  static inline engine::Ref<DebugUI> debugUI;
  static inline engine::Ref<LevelTransition> levelTransition;
  static inline engine::Ref<TutorialController> tutorialController;
  static inline engine::Ref<GameInput> gameInput;
  static inline engine::Ref<UnlockController> unlockController;

  // Looks up every controller in the loaded scenes of the current world.
  static void Init();
};

}  // namespace game
