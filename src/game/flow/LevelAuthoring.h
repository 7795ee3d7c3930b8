#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace game {

// The authoring run behind --level: the game plays one level file (or one shipped level, by
// id) over and over, and restarts it in place whenever the file changes on disk. A file that
// does not load is logged (file, object, field) and the running level stays.
class LevelAuthoring {
 public:
  // Real seconds between looks at the file.
  static constexpr float POLL_SECONDS = 0.25f;

  LevelAuthoring(engine::World& world, std::string level);

  // Reads the level and pins it for the level controller; false (with the reason) when it
  // cannot be read or built.
  bool Prepare(std::string& error);
  // The file --level names: a path as given, or a shipped level's file for an id.
  static std::filesystem::path FileFor(const std::string& level);

 private:
  // The file's level, or nothing when it cannot be read or parsed (the reason in `error`).
  std::optional<nlohmann::json> Read(std::string& error) const;
  void Poll();
  void Reload();

  engine::World& world_;
  std::string level_;
  std::filesystem::path file_;
  std::filesystem::file_time_type seen_{};
  float nextPollAt_ = 0;
};

}  // namespace game
