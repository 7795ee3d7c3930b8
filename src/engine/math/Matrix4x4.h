#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
  constexpr bool operator==(const Vector4&) const = default;
};

// A 4x4 matrix acting on column vectors (p' = M * p). Element (row, column).
struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static constexpr Matrix4x4 identity() { return {}; }
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 s);
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  // Left-handed view space looking along +z; depth maps near..far to -1..1.
  static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  float operator()(int row, int column) const { return m[row][column]; }
  float& operator()(int row, int column) { return m[row][column]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(Vector4 v) const;
  constexpr bool operator==(const Matrix4x4&) const = default;

  // Full projective transform, divided by w.
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine transform only (ignores the projective row).
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4x4 transpose() const;
  // The inverse; the identity when the matrix is singular.
  Matrix4x4 inverse() const;
};

}  // namespace engine
