#pragma once
#include <string>
#include <vector>

#include "engine/render/Material.h"

namespace engine {

// The draw routines a material can name, and the scene-wide shader values.
//
//   Lit, Lit/Transparent   _Color, _MainTex, _TextureRotation (matrix), _Glossiness, _Shininess,
//                          _RimStrength: directional light per vertex, highlights added on top
//   Unlit, Unlit/Transparent, Line, Sprite, Particles/Alpha, Particles/Additive
//                          _Color, _MainTex: no lighting
//   Gradient, Gradient/Lit _Color (bottom), _Color2 (top) over the mesh's height, times _MainTex
//   Environment            Lit, and bent down beyond "_G_WorldCurveStart" by
//                          "_G_WorldCurveStrength" (far scenery)
//   CanSilhouette          _Color below "_SilluetteRatio" of the height, _Color2 above it
//   ScreenWipe             "_MorphRatio" 0 clear .. 1 covered, "_Forward" picks the direction,
//                          _Color (for full-screen overlays)
class Shader {
 public:
  enum class Kind { Lit, Unlit, Gradient, GradientLit, Environment, CanSilhouette, ScreenWipe };
  struct Info {
    std::string name;
    Kind kind;
    int queue;
    BlendMode blend;
    CullMode cull;
  };

  static constexpr int kQueueBackground = 1000;
  static constexpr int kQueueGeometry = 2000;
  static constexpr int kQueueTransparent = 3000;
  static constexpr int kQueueOverlay = 4000;

  // The routine of that name; unknown names draw as Lit (IsKnown tells them apart).
  static const Info& Find(const std::string& name);
  static bool IsKnown(const std::string& name);
  static std::vector<std::string> Names();

  static void SetGlobalFloat(const std::string& name, float value);
  static float GetGlobalFloat(const std::string& name, float fallback = 0.f);
  static void ClearGlobals();
};

}  // namespace engine
