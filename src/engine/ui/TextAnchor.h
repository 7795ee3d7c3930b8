#pragma once
#include "engine/ui/EnumJson.h"

namespace engine {

// Where content sits in a rectangle: rows upper, middle, lower; columns left, center, right.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// 0, 0.5 or 1 across (left to right) and down (top to bottom).
inline float AnchorColumn(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
inline float AnchorRow(TextAnchor a) {
  const int row = static_cast<int>(a) / 3;
  return static_cast<float>(row) * 0.5f;
}

SNIP_ENUM_JSON(TextAnchor, {TextAnchor::UpperLeft, "UpperLeft"},
               {TextAnchor::UpperCenter, "UpperCenter"}, {TextAnchor::UpperRight, "UpperRight"},
               {TextAnchor::MiddleLeft, "MiddleLeft"}, {TextAnchor::MiddleCenter, "MiddleCenter"},
               {TextAnchor::MiddleRight, "MiddleRight"}, {TextAnchor::LowerLeft, "LowerLeft"},
               {TextAnchor::LowerCenter, "LowerCenter"}, {TextAnchor::LowerRight, "LowerRight"})

}  // namespace engine
