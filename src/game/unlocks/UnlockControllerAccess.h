#pragma once

namespace game {

class UnlockController;
class VisualData;

// The unlock controller of the service registry, for the pages and lists that answer from it.
class UnlockControllerAccess {
 public:
  // nullptr when none is registered (or it was destroyed).
  static UnlockController* Find();
  // Throws std::logic_error when none is registered.
  static UnlockController& Require();
  // Whether the registered controller owns the skin; throws as Require does.
  static bool IsUnlocked(const VisualData& item);
};

}  // namespace game
