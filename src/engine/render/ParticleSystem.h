#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawContext.h"
#include "engine/render/ParticleValues.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

// Camera-facing particles: emitted over time and in bursts from a shape, falling with gravity,
// resized and recoloured over their life. Random picks come from the system's own seeded
// generator, so a replayed run shows the same particles.
class ParticleSystem : public Renderer {
 public:
  struct Burst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
    void describe(FieldVisitor& v) {
      v.field("time", time);
      v.field("count", count);
      v.field("cycles", cycles);
      v.field("interval", interval);
    }
  };

  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  RandomRange startDelay = 0.f;
  RandomRange startLifetime = 5.f;
  RandomRange startSpeed = 5.f;
  RandomRange startSize = 1.f;
  RandomRange startRotation = 0.f;         // degrees
  RandomRange rotationOverLifetime = 0.f;  // degrees per second
  RandomColor startColor;
  float gravityModifier = 0;
  float drag = 0;  // share of speed lost per second
  // "World": particles stay where they were emitted; "Local": they move with the object.
  std::string simulationSpace = "Local";
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  bool emissionEnabled = true;
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  // Sphere, Hemisphere, Cone (around +z), Circle (in the xy plane), Box, Edge (along x).
  std::string shapeType = "Cone";
  float shapeRadius = 1;
  float shapeAngle = 25;  // cone half angle, degrees
  float shapeArc = 360;   // circle arc, degrees
  Vector3 shapeBoxSize{1, 1, 1};
  std::vector<float> sizeOverLifetime;   // keys over the life; empty: constant
  std::vector<Color> colorOverLifetime;  // keys over the life; empty: white
  // 0: a fresh seed at every Play (still reproducible run to run).
  uint32_t randomSeed = 0;

  void describe(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Play(bool withChildren = true);
  // Stops emitting; `clear` also removes the living particles.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emits `count` particles now, from the shape.
  void Emit(int count);
  void SetEmissionEnabled(bool enabled) { emissionEnabled = enabled; }

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }
  // Advances the simulation by `dt` seconds (Update does this with the frame time).
  void Simulate(float dt);

  Bounds bounds() const override;
  int drawCount() const override { return particles_.empty() || !sharedMaterial() ? 0 : 1; }
  void Draw(DrawContext& context, int drawIndex) override;

 private:
  struct Particle {
    Vector3 position, velocity;
    float age, lifetime, size, rotation, spin;
    Color color;
  };
  float Random();
  void Spawn(int count);
  template <class Fn>
  void ForSelfAndChildren(bool withChildren, Fn fn);
  bool worldSpace() const { return simulationSpace == "World"; }
  // Local particles grow with the object, as their positions and speeds do.
  float sizeScale() const;

  std::vector<Particle> particles_;
  uint32_t rng_ = 1;
  float time_ = 0;
  float delay_ = 0;
  float emitAccumulator_ = 0;
  std::vector<int> burstsDone_;
  bool playing_ = false;
  bool emitting_ = false;
  uint32_t serial_ = 0;
  GeometryBuffers quads_;
};

}  // namespace engine
