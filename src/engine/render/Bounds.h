/*
 * Holds a box as centre and half size, and converts to corner form where growing or testing it is
 * easier.
 */
#pragma once
#include <algorithm>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

namespace engine {

// An axis-aligned box: centre and half size.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.f; }
  static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  // On an axis spanning 0 to 2, adding 5 gives 0 to 5: centre 2.5, half size 2.5.
  void Encapsulate(Vector3 p) {
    Vector3 lo = min(), hi = max();
    *this = FromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                       {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
  }
  bool Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // The box around this box after an affine transform.
  Bounds Transformed(const Matrix4x4& m) const {
    Vector3 c = m.MultiplyPoint3x4(center);
    Vector3 e;
    // Absolute values add up each axis's largest reach. Half sizes of 1 turned 45 degrees about z
    // give about 1.41 in x and y.
    for (int row = 0; row < 3; ++row) {
      float sum = std::abs(m(row, 0)) * extents.x + std::abs(m(row, 1)) * extents.y +
                  std::abs(m(row, 2)) * extents.z;
      (row == 0 ? e.x : row == 1 ? e.y : e.z) = sum;
    }
    return {c, e};
  }
};

}  // namespace engine
