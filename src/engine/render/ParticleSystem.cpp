/*
 * Simulates particles on the CPU and draws them as camera-facing quads. Play seeds the generator
 * and resets the clock, Update passes the frame time to Simulate, which spawns, ages and moves
 * particles, and Draw turns the survivors into one batch. playing_ means there is something to
 * simulate, emitting_ that new particles are still being made; a stopped system keeps playing
 * until its last particle dies. Positions are in world or local space depending on worldSpace(),
 * which Spawn, Simulate, bounds and Draw must treat alike.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/DrawContext.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/TransformMatrix.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {

SNIP_REGISTER_COMPONENT(ParticleSystem);

namespace {
constexpr float kGravity = -9.81f;

uint32_t NextSerial() {
  static uint32_t serial = 0;
  return ++serial;
}
}  // namespace

void ParticleSystem::describe(FieldVisitor& v) {
  Renderer::describe(v);
  v.field("duration", duration);
  v.field("looping", looping);
  v.field("playOnAwake", playOnAwake);
  v.field("startDelay", startDelay);
  v.field("startLifetime", startLifetime);
  v.field("startSpeed", startSpeed);
  v.field("startSize", startSize);
  v.field("startRotation", startRotation);
  v.field("rotationOverLifetime", rotationOverLifetime);
  v.field("startColor", startColor);
  v.field("gravityModifier", gravityModifier);
  v.field("drag", drag);
  v.field("simulationSpace", simulationSpace);
  v.field("useUnscaledTime", useUnscaledTime);
  v.field("maxParticles", maxParticles);
  v.field("emissionEnabled", emissionEnabled);
  v.field("rateOverTime", rateOverTime);
  v.field("bursts", bursts);
  v.field("shapeType", shapeType);
  v.field("shapeRadius", shapeRadius);
  v.field("shapeAngle", shapeAngle);
  v.field("shapeArc", shapeArc);
  v.field("shapeBoxSize", shapeBoxSize);
  v.field("sizeOverLifetime", sizeOverLifetime);
  v.field("colorOverLifetime", colorOverLifetime);
  v.field("randomSeed", randomSeed);
}

void ParticleSystem::Awake() {
  serial_ = NextSerial();
  if (!sharedMaterial()) setSharedMaterial(MaterialLibrary::Load("builtin:particles"));
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake) {
    // Play returns early on a system that is already running, so the state is reset first to force
    // a fresh start.
    particles_.clear();
    playing_ = false;
    Play(false);
  }
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  Stop(false, true);
}

void ParticleSystem::Update() {
  Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

// A 32-bit xorshift step. The state must not be 0, which would map to 0 for good; Play sees to
// that. The top 24 bits divided by 2^24 give a float from 0 up to but not including 1.
float ParticleSystem::Random() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    // A stopped system with particles left passes this test: emission restarts and the old
    // particles live on.
    if (p.playing_ && p.emitting_) return;
    // A set randomSeed repeats the same sequence on each Play. Otherwise the serial number
    // separates systems started in the same frame, and the frame count separates successive
    // starts.
    uint32_t seed = p.randomSeed != 0 ? p.randomSeed
                                      : p.serial_ * 2654435761u ^
                                            static_cast<uint32_t>(Time::frameCount) * 40503u;
    p.rng_ = seed != 0 ? seed : 1;
    p.time_ = 0;
    p.emitAccumulator_ = 0;
    // One counter per burst. Simulate indexes this list alongside bursts, so bursts must not grow
    // while the system is emitting.
    p.burstsDone_.assign(p.bursts.size(), 0);
    // Draws a random number, so it has to follow the seeding.
    p.delay_ = p.startDelay.Pick(p.Random());
    p.playing_ = p.emitting_ = true;
  });
}

// Without clear, live particles finish their lives and Simulate resets playing_ after the last
// one.
void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSelfAndChildren(withChildren, [clear](ParticleSystem& p) {
    p.emitting_ = false;
    if (clear) p.particles_.clear();
    if (p.particles_.empty()) p.playing_ = false;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  Spawn(count);
  // emitting_ stays as it was, so a one-off Emit on a stopped system is simulated without starting
  // the rate or the bursts.
  playing_ = true;
}

void ParticleSystem::Spawn(int count) {
  // What does not fit is dropped, not postponed: with a limit of 100 and 95 alive, a request for
  // 10 makes 5.
  count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
  if (count <= 0) return;
  Matrix4x4 toWorld = LocalToWorldMatrix(transform());
  for (int i = 0; i < count; ++i) {
    Vector3 pos, dir{0, 0, 1};
    if (shapeType == "Sphere" || shapeType == "Hemisphere") {
      // An even z and an even angle around the axis spread directions evenly over the sphere;
      // Hemisphere folds the lower half up to +z.
      float z = Random() * 2 - 1, phi = Random() * 2 * Mathf::PI;
      if (shapeType == "Hemisphere") z = std::fabs(z);
      float r = std::sqrt(std::max(0.f, 1 - z * z));
      dir = {r * std::cos(phi), r * std::sin(phi), z};
      pos = dir * (shapeRadius * Random());
    } else if (shapeType == "Circle") {
      float a = Random() * shapeArc * Mathf::Deg2Rad;
      dir = {std::cos(a), std::sin(a), 0};
      pos = dir * (shapeRadius * Random());
    } else if (shapeType == "Box") {
      pos = {(Random() - 0.5f) * shapeBoxSize.x, (Random() - 0.5f) * shapeBoxSize.y,
             (Random() - 0.5f) * shapeBoxSize.z};
    } else if (shapeType == "Edge") {
      // A line along x from -shapeRadius to shapeRadius, with particles leaving towards +y.
      pos = {(Random() * 2 - 1) * shapeRadius, 0, 0};
      dir = {0, 1, 0};
    } else {  // Cone
      // Also the fallback for an unknown shapeType. phi serves both direction and position, so
      // particles lean outwards from where they start.
      float spread = Random() * shapeAngle * Mathf::Deg2Rad, phi = Random() * 2 * Mathf::PI;
      dir = {std::sin(spread) * std::cos(phi), std::sin(spread) * std::sin(phi), std::cos(spread)};
      // The square root spreads starts evenly over the disc: a draw of 0.25 gives half the radius,
      // and that inner disc holds a quarter of the area.
      float r = shapeRadius * std::sqrt(Random());
      pos = {r * std::cos(phi), r * std::sin(phi), 0};
    }
    Vector3 velocity = dir * startSpeed.Pick(Random());
    // World-space particles are converted once at birth, so they stay behind when the emitter
    // moves.
    if (worldSpace()) {
      pos = toWorld.MultiplyPoint3x4(pos);
      velocity = toWorld.MultiplyVector(velocity);
    }
    Particle p;
    p.position = pos;
    p.velocity = velocity;
    p.age = 0;
    // The lower limit keeps age / lifetime in Draw from dividing by 0. The order of these picks
    // fixes which random number goes where, so changing it alters seeded effects.
    p.lifetime = std::max(startLifetime.Pick(Random()), 1e-3f);
    p.size = startSize.Pick(Random());
    p.rotation = startRotation.Pick(Random());
    p.spin = rotationOverLifetime.Pick(Random());
    p.color = startColor.Pick(Random());
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (!playing_ || dt <= 0) return;
  float emitDt = dt;
  if (delay_ > 0) {
    delay_ -= dt;
    // Time left over from the delay goes to emission: a delay of 0.1 and a step of 0.25 leave
    // 0.15. Particles already alive still move by the full dt.
    emitDt = delay_ < 0 ? -delay_ : 0;
    if (delay_ < 0) delay_ = 0;
  }
  if (emitting_ && emitDt > 0) {
    time_ += emitDt;
    if (emissionEnabled) {
      // The fraction carries over, so low rates work at any frame rate: at 10 per second, a step
      // of 0.25 adds 2.5, spawns 2 and keeps 0.5 for the next.
      emitAccumulator_ += emitDt * rateOverTime;
      int n = static_cast<int>(emitAccumulator_);
      emitAccumulator_ -= static_cast<float>(n);
      Spawn(n);
      // The loop catches up after a long step. A burst at time 1 with 3 cycles and interval 0.5
      // fires at 1, 1.5 and 2.
      for (size_t b = 0; b < bursts.size(); ++b)
        while (burstsDone_[b] < bursts[b].cycles &&
               bursts[b].time + burstsDone_[b] * bursts[b].interval <= time_) {
          Spawn(bursts[b].count);
          ++burstsDone_[b];
        }
    }
    if (time_ >= duration) {
      if (looping) {
        // Keeps the overshoot, so a 5 second loop at 5.25 resumes at 0.25. A duration of 0 skips
        // fmod, which would give NaN.
        time_ = duration > 0 ? std::fmod(time_, duration) : 0;
        burstsDone_.assign(bursts.size(), 0);
      } else {
        emitting_ = false;
      }
    }
  }
  Vector3 gravity{0, kGravity * gravityModifier, 0};
  // Local particles need gravity in local axes, or it would turn with the object.
  if (!worldSpace()) gravity = LocalToWorldMatrix(transform()).inverse().MultiplyVector(gravity);
  // Clamped so that strong drag over a long step stops a particle instead of reversing it; drag 2
  // and a step of 0.1 keep 0.8 of the speed.
  float keep = std::max(0.f, 1.f - drag * dt);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle takes the dead one's place and i stays put, so the moved one is handled
      // next. This changes the order of the list.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

Bounds ParticleSystem::bounds() const {
  Matrix4x4 m = worldSpace() ? Matrix4x4::identity() : LocalToWorldMatrix(transform());
  if (particles_.empty()) return {transform()->position(), {}};
  Bounds b{m.MultiplyPoint3x4(particles_[0].position), {}};
  float biggest = 0;
  for (const Particle& p : particles_) {
    b.Encapsulate(m.MultiplyPoint3x4(p.position));
    biggest = std::max(biggest, p.size);
  }
  // Pads by a whole particle size, since a turned quad's corner lies about 0.71 sizes from its
  // centre before the lifetime curve is applied.
  b.extents += Vector3::one() * (biggest * sizeScale());
  return b;
}

float ParticleSystem::sizeScale() const {
  if (worldSpace()) return 1.f;
  Vector3 s = transform()->lossyScale();
  // A quad has one size, so the largest axis scale stands for all three; fabs keeps mirrored
  // objects positive.
  return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

void ParticleSystem::Draw(DrawContext& context, int) {
  const MaterialPtr& material = materials[0];
  if (!material) return;
  quads_.Clear();
  Matrix4x4 m = worldSpace() ? Matrix4x4::identity() : LocalToWorldMatrix(transform());
  Vector3 right = context.cameraRight(), up = context.cameraUp();
  const float scale = sizeScale();
  for (const Particle& p : particles_) {
    float life = p.age / p.lifetime;
    float half = 0.5f * p.size * scale * EvaluateCurve(sizeOverLifetime, life, 1.f);
    if (half <= 0) continue;
    Color c = p.color * EvaluateGradient(colorOverLifetime, life);
    Vector3 center = m.MultiplyPoint3x4(p.position);
    float a = p.rotation * Mathf::Deg2Rad;
    // Turns the camera's axes within the screen plane: at 90 degrees r points along up and u along
    // -right.
    Vector3 r = (right * std::cos(a) + up * std::sin(a)) * half;
    Vector3 u = (up * std::cos(a) - right * std::sin(a)) * half;
    std::vector<Vector3>& quad = quads_.positions;
    // Taken before the insert, so it is the index of this quad's first corner.
    int base = static_cast<int>(quad.size());
    quad.insert(quad.end(), {center - r - u, center - r + u, center + r + u, center + r - u});
    quads_.uv.insert(quads_.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    quads_.colors.insert(quads_.colors.end(), {c, c, c, c});
    quads_.indices.insert(quads_.indices.end(),
                          {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  if (quads_.indices.empty()) return;
  // The corners are already in world space, hence the identity matrix.
  context.Submit(quads_.geometry(), *material, Matrix4x4::identity());
}

}  // namespace engine
