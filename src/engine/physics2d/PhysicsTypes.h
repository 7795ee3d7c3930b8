/*
 * These enumerations give the physics components their modes, and the tables below pair values
 * with the strings used in JSON. A component hands such a field to its FieldVisitor, while the
 * physics code branches on the enum value.
 */
#pragma once
// Enumerations of the 2D physics components, with their JSON names for authored data.
#include <cstdint>

#include "engine/ui/EnumJson.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class RigidbodyInterpolation2D { None, Interpolate, Extrapolate };
enum class CollisionDetectionMode2D { Discrete, Continuous };
// Chosen by the caller in calls such as Rigidbody2D::AddForceAtPosition, not stored in a component
// field, so it has no name table below.
enum class ForceMode2D { Force, Impulse };
enum class EffectorForceMode2D { Constant, InverseLinear, InverseSquared };
enum class EffectorSelection2D { Rigidbody, Collider };

// The strings are part of the data format: renaming one breaks data that holds the old name, while
// the enumerators can be reordered freely.
SNIP_ENUM_JSON(RigidbodyType2D, {RigidbodyType2D::Dynamic, "Dynamic"},
               {RigidbodyType2D::Kinematic, "Kinematic"}, {RigidbodyType2D::Static, "Static"})
SNIP_ENUM_JSON(RigidbodyInterpolation2D, {RigidbodyInterpolation2D::None, "None"},
               {RigidbodyInterpolation2D::Interpolate, "Interpolate"},
               {RigidbodyInterpolation2D::Extrapolate, "Extrapolate"})
SNIP_ENUM_JSON(CollisionDetectionMode2D, {CollisionDetectionMode2D::Discrete, "Discrete"},
               {CollisionDetectionMode2D::Continuous, "Continuous"})
SNIP_ENUM_JSON(EffectorForceMode2D, {EffectorForceMode2D::Constant, "Constant"},
               {EffectorForceMode2D::InverseLinear, "InverseLinear"},
               {EffectorForceMode2D::InverseSquared, "InverseSquared"})
SNIP_ENUM_JSON(EffectorSelection2D, {EffectorSelection2D::Rigidbody, "Rigidbody"},
               {EffectorSelection2D::Collider, "Collider"})

}  // namespace engine
