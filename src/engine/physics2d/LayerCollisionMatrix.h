#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Which of the 32 layers collide with which, and the layers' names. Symmetric; everything
// collides until told otherwise.
//
// Data (physics/layers.json):
//   { "layers": { "0": "Default", "10": "Link" },
//     "ignore": [ ["Link", "Link"], ["Link", "Default"] ] }
// A pair names two layers (by name or number) that never touch.
class LayerCollisionMatrix {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr const char* kAssetName = "physics/layers.json";

  LayerCollisionMatrix();

  bool Collides(int layerA, int layerB) const;
  void SetIgnore(int layerA, int layerB, bool ignore);
  uint32_t Mask(int layer) const;
  void SetMask(int layer, uint32_t mask);

  // The layer's name, or an empty string.
  const std::string& NameOf(int layer) const;
  // The layer with this name, or -1.
  int LayerNamed(const std::string& name) const;

  // Replaces the matrix and names; on bad data keeps the current state and explains in `error`.
  bool Load(const nlohmann::json& data, std::string& error);
  // Loads the authored matrix; a missing or broken file is logged and leaves the defaults.
  void LoadAsset();

 private:
  int ParseLayer(const nlohmann::json& value, const std::array<std::string, kLayerCount>& names,
                 std::string& error) const;

  std::array<uint32_t, kLayerCount> masks_;
  std::array<std::string, kLayerCount> names_;
};

}  // namespace engine
