/*
 * Keeps one 32-bit mask per layer, in which bit b of row a says whether a and b collide. Single
 * pairs are changed through SetIgnore, which writes both rows and so keeps the matrix symmetric.
 * Load reads the names before the ignored pairs, so a pair can use a name given in the same data.
 * LoadAsset feeds it the asset's text and only logs when something fails.
 */
#include "engine/physics2d/LayerCollisionMatrix.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < LayerCollisionMatrix::kLayerCount; }
}  // namespace

LayerCollisionMatrix::LayerCollisionMatrix() {
  masks_.fill(0xFFFFFFFFu);
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

bool LayerCollisionMatrix::Collides(int layerA, int layerB) const {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return (masks_[layerA] >> layerB) & 1u;
}

void LayerCollisionMatrix::SetIgnore(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
  if (ignore) {
    // Collides reads only the row of its first layer, so both rows must change: ignoring 10 and 0
    // clears bit 0 in row 10 and bit 10 in row 0.
    masks_[layerA] &= ~(1u << layerB);
    masks_[layerB] &= ~(1u << layerA);
  } else {
    masks_[layerA] |= 1u << layerB;
    masks_[layerB] |= 1u << layerA;
  }
}

uint32_t LayerCollisionMatrix::Mask(int layer) const {
  return ValidLayer(layer) ? masks_[layer] : 0;
}

void LayerCollisionMatrix::SetMask(int layer, uint32_t mask) {
  if (!ValidLayer(layer)) return;
  // Going through SetIgnore updates the other rows too. Mask 1 on layer 5 leaves it colliding with
  // layer 0 alone and clears bit 5 in every row but 0.
  for (int other = 0; other < kLayerCount; ++other)
    SetIgnore(layer, other, !((mask >> other) & 1u));
}

const std::string& LayerCollisionMatrix::NameOf(int layer) const {
  static const std::string none;
  return ValidLayer(layer) ? names_[layer] : none;
}

int LayerCollisionMatrix::LayerNamed(const std::string& name) const {
  for (int i = 0; i < kLayerCount; ++i)
    if (!name.empty() && names_[i] == name) return i;
  return -1;
}

// Searches the names passed in rather than `names_`, because Load has not stored the new ones yet.
// If two layers share a name, the lower number wins.
int LayerCollisionMatrix::ParseLayer(const nlohmann::json& value,
                                     const std::array<std::string, kLayerCount>& names,
                                     std::string& error) const {
  if (value.is_number_integer()) {
    int layer = value.get<int>();
    if (ValidLayer(layer)) return layer;
  } else if (value.is_string()) {
    for (int i = 0; i < kLayerCount; ++i)
      if (names[i] == value.get<std::string>()) return i;
  }
  error = "unknown layer " + value.dump();
  return -1;
}

bool LayerCollisionMatrix::Load(const nlohmann::json& data, std::string& error) {
  if (!data.is_object()) {
    error = "the root must be an object";
    return false;
  }
  // Names start from the current ones, so layers not listed keep theirs, while the masks start
  // over from all ones.
  std::array<std::string, kLayerCount> names = names_;
  std::array<uint32_t, kLayerCount> saved = masks_;
  if (auto layers = data.find("layers"); layers != data.end()) {
    if (!layers->is_object()) {
      error = "'layers' must be an object of layer number to name";
      return false;
    }
    for (auto it = layers->begin(); it != layers->end(); ++it) {
      int layer = -1;
      try {
        size_t used = 0;
        layer = std::stoi(it.key(), &used);
        // std::stoi stops at the first character it can't use: "10x" gives 10 with 2 of 3
        // characters read, and is refused.
        if (used != it.key().size()) layer = -1;
      } catch (const std::exception&) {
        layer = -1;
      }
      if (!ValidLayer(layer) || !it.value().is_string()) {
        error = "'layers': entry \"" + it.key() + "\" must map a layer 0..31 to a name";
        return false;
      }
      names[layer] = it.value().get<std::string>();
    }
  }
  // From here the masks are edited in place, so every failing path below has to put `saved` back.
  masks_.fill(0xFFFFFFFFu);
  if (auto ignore = data.find("ignore"); ignore != data.end()) {
    if (!ignore->is_array()) {
      masks_ = saved;
      error = "'ignore' must be an array of layer pairs";
      return false;
    }
    for (const auto& pair : *ignore) {
      if (!pair.is_array() || pair.size() != 2) {
        masks_ = saved;
        error = "'ignore': " + pair.dump() + " is not a pair of layers";
        return false;
      }
      int a = ParseLayer(pair[0], names, error);
      // Skipped when the first layer failed, so that its error message is not overwritten.
      int b = a < 0 ? -1 : ParseLayer(pair[1], names, error);
      if (a < 0 || b < 0) {
        masks_ = saved;
        error.insert(0, "'ignore': ");
        return false;
      }
      SetIgnore(a, b, true);
    }
  }
  // Stored last, so a failed load leaves the old names.
  names_ = names;
  return true;
}

void LayerCollisionMatrix::LoadAsset() {
  std::string text, error;
  if (!Assets::ReadText(kAssetName, text, error)) {
    Log::Warning(std::string(kAssetName) + ": " + error +
                 "; every layer collides with every layer.");
    return;
  }
  // The false turns exceptions off; bad text comes back as a discarded value instead.
  nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
  if (data.is_discarded()) {
    Log::Error(std::string(kAssetName) + ": not valid JSON; every layer collides.");
    return;
  }
  if (!Load(data, error)) Log::Error(std::string(kAssetName) + ": " + error);
}

}  // namespace engine
