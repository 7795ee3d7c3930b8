// The game's icon set: parts of an icon are lighter or darker shades of the one colour it is
// drawn in.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/VectorIcons.h"

namespace game {
namespace {

// Ten corners 36 degrees apart, counterclockwise from straight up, alternate between the two
// radii: i = 0 is the top tip at 90 degrees on the outer radius, i = 1 a notch at 126 degrees on
// the inner one.
std::vector<engine::Vector2> StarPoints(engine::Vector2 c, float outer, float inner) {
  std::vector<engine::Vector2> points;
  for (int i = 0; i < 10; ++i) {
    float a = (90.f + 36.f * static_cast<float>(i)) * engine::Mathf::Deg2Rad;
    float r = i % 2 == 0 ? outer : inner;
    points.push_back(c + engine::Vector2{std::cos(a), std::sin(a)} * r);
  }
  return points;
}

// A five-pointed star reaches higher than it hangs low, so its centre sits 0.06 down: the tips
// then span about -0.87 to 0.94 instead of -0.81 to 1.
void Star(engine::IconPen& pen) {
  engine::Vector2 c{0, -0.06f};
  pen.Poly(StarPoints(c, 1.0f, 0.48f), c, 0);
  // The lighter inner star is raised by 0.04; outline and centre must move by the same amount.
  pen.Poly(StarPoints(c + engine::Vector2{0, 0.04f}, 0.55f, 0.27f), c + engine::Vector2{0, 0.04f},
           0.3f);
}

void StarOutline(engine::IconPen& pen) {
  pen.Line(StarPoints({0, -0.06f}, 0.9f, 0.44f), 0.16f, 0, true);
}

// Facets share their corners on the line y = 0.2 and at the bottom tip, so moving one corner means
// moving its twins. The middle facets are painted over the wide ones and are lighter, and the
// upper part is lighter than the lower.
void Gem(engine::IconPen& pen) {
  pen.Poly({{-0.95f, 0.2f}, {0, -0.92f}, {0.95f, 0.2f}}, 0);
  pen.Poly({{-0.32f, 0.2f}, {0, -0.92f}, {0.32f, 0.2f}}, 0.18f);
  pen.Poly({{-0.95f, 0.2f}, {0.95f, 0.2f}, {0.52f, 0.68f}, {-0.52f, 0.68f}}, 0.3f);
  pen.Poly({{-0.32f, 0.2f}, {0.32f, 0.2f}, {0.18f, 0.68f}, {-0.18f, 0.68f}}, 0.55f);
}

void Energy(engine::IconPen& pen) {
  // The outline is concave, but its corners run counterclockwise all the way round the inner point
  // {0, 0}. The margin is thin at the last edge, from {0.06, 0.16} to {0.32, 1.0}, so a small
  // change there can break that.
  pen.Poly({{0.32f, 1.0f},
            {-0.66f, -0.1f},
            {-0.06f, -0.1f},
            {-0.32f, -1.0f},
            {0.66f, 0.16f},
            {0.06f, 0.16f}},
           {0, 0}, 0);
  pen.Poly({{0.2f, 0.72f}, {-0.36f, 0.06f}, {0.02f, 0.06f}}, {-0.05f, 0.28f}, 0.35f);
}

void Chest(engine::IconPen& pen) {
  pen.Box(-0.9f, -0.8f, 0.9f, 0.18f, 0.12f, 0);
  pen.Box(-0.9f, 0.12f, 0.9f, 0.72f, 0.3f, 0.22f);
  // This dark seam covers the strip from 0.12 to 0.18 where body and lid overlap. The two straps
  // come after it so that they run across it, and the lock plate and keyhole lie on top of
  // everything.
  pen.Box(-0.9f, 0.08f, 0.9f, 0.22f, 0, -0.35f);
  pen.Box(-0.62f, -0.8f, -0.44f, 0.72f, 0, -0.3f);
  pen.Box(0.44f, -0.8f, 0.62f, 0.72f, 0, -0.3f);
  pen.Box(-0.18f, -0.2f, 0.18f, 0.34f, 0.08f, 0.6f);
  pen.Circle({0, 0.06f}, 0.07f, -0.6f);
}

void Gear(engine::IconPen& pen) {
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * 45.f * engine::Mathf::Deg2Rad;
    // d points outward along the tooth and n is d turned by 90 degrees, across it. For i = 0 the
    // corners are {0.5, -0.17}, {0.95, -0.13}, {0.95, 0.13} and {0.5, 0.17}, a tooth that narrows
    // outward.
    engine::Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
    pen.Poly(
        {d * 0.5f - n * 0.17f, d * 0.95f - n * 0.13f, d * 0.95f + n * 0.13f, d * 0.5f + n * 0.17f});
  }
  pen.Ring({0, 0}, 0.5f, 0.34f);
}

void Speaker(engine::IconPen& pen) {
  pen.Box(-0.85f, -0.3f, -0.35f, 0.3f, 0.08f);
  // Starts 0.1 inside the box, so no gap shows between the two.
  pen.Poly({{-0.45f, 0.3f}, {-0.45f, -0.3f}, {0.1f, -0.78f}, {0.1f, 0.78f}});
  pen.ArcLine({0.05f, 0}, 0.42f, -45, 45, 0.14f);
  pen.ArcLine({0.05f, 0}, 0.75f, -48, 48, 0.14f);
}

void Vibration(engine::IconPen& pen) {
  pen.Box(-0.36f, -0.78f, 0.36f, 0.78f, 0.14f);
  pen.Box(-0.26f, -0.56f, 0.26f, 0.6f, 0.06f, 0.45f);
  // Mirrors one zigzag to both sides; x runs from 0.58 to 0.76, clear of the body, which ends at
  // 0.36.
  for (float side : {-1.f, 1.f})
    pen.Line({{side * 0.58f, 0.42f},
              {side * 0.76f, 0.21f},
              {side * 0.58f, 0},
              {side * 0.76f, -0.21f},
              {side * 0.58f, -0.42f}},
             0.11f);
}

// An off switch: the icon struck through, the stroke edged in shadow so it reads on any button.
void StruckThrough(engine::IconPen& pen, void (*icon)(engine::IconPen&)) {
  icon(pen);
  // The dark stroke must come first: the plain one on the same line is half as wide and leaves it
  // visible along both edges.
  pen.Line({{-0.8f, 0.8f}, {0.8f, -0.8f}}, 0.34f, -0.75f);
  pen.Line({{-0.8f, 0.8f}, {0.8f, -0.8f}}, 0.17f);
}

void SpeakerOff(engine::IconPen& pen) { StruckThrough(pen, Speaker); }

void VibrationOff(engine::IconPen& pen) { StruckThrough(pen, Vibration); }

void Close(engine::IconPen& pen) {
  pen.Line({{-0.58f, -0.58f}, {0.58f, 0.58f}}, 0.32f);
  pen.Line({{-0.58f, 0.58f}, {0.58f, -0.58f}}, 0.32f);
}

void Play(engine::IconPen& pen) { pen.Poly({{-0.5f, 0.78f}, {-0.5f, -0.78f}, {0.8f, 0}}); }

void Restart(engine::IconPen& pen) {
  // The arc leaves an 80 degree gap centred on the right side, which the arrowhead points into.
  const float r = 0.6f, from = 40.f, to = 320.f;
  pen.ArcLine({0, 0}, r, from, to, 0.26f);
  float a = from * engine::Mathf::Deg2Rad;
  engine::Vector2 p{std::cos(a) * r, std::sin(a) * r}, radial{std::cos(a), std::sin(a)};
  // The clockwise direction at angle a, away from the arc. With a = 40 degrees the arrow's base is
  // centred near {0.46, 0.39} and its tip lies near {0.73, 0.06}.
  engine::Vector2 tangent{std::sin(a), -std::cos(a)};
  pen.Poly({p + radial * 0.36f, p - radial * 0.36f, p + tangent * 0.42f});
}

void Skip(engine::IconPen& pen) {
  pen.Poly({{-0.75f, 0.72f}, {-0.75f, -0.72f}, {0.4f, 0}});
  pen.Box(0.46f, -0.72f, 0.76f, 0.72f, 0.1f);
}

void Video(engine::IconPen& pen) {
  pen.Box(-0.9f, -0.52f, 0.36f, 0.52f, 0.16f);
  pen.Poly({{0.28f, 0}, {0.92f, 0.48f}, {0.92f, -0.48f}});
  pen.Circle({-0.55f, 0.22f}, 0.12f, 0.45f);
}

void Lock(engine::IconPen& pen) {
  pen.ArcLine({0, 0.12f}, 0.4f, 0, 180, 0.2f);
  // The shackle's legs go on below the arc to -0.1, under the body's top edge at 0.12; the body is
  // painted after them and hides their ends.
  pen.Line({{-0.4f, 0.12f}, {-0.4f, -0.1f}}, 0.2f);
  pen.Line({{0.4f, 0.12f}, {0.4f, -0.1f}}, 0.2f);
  pen.Box(-0.7f, -0.9f, 0.7f, 0.12f, 0.16f);
  pen.Circle({0, -0.32f}, 0.14f, -0.5f);
  pen.Box(-0.06f, -0.66f, 0.06f, -0.32f, 0.04f, -0.5f);
}

void Key(engine::IconPen& pen) {
  pen.Ring({-0.48f, 0.4f}, 0.32f, 0.22f);
  engine::Vector2 start{-0.25f, 0.17f}, end{0.78f, -0.86f};
  pen.Line({start, end}, 0.22f);
  // n is dir turned 90 degrees counterclockwise. The shaft runs down to the right, so subtracting
  // n makes the teeth point down to the left.
  engine::Vector2 dir = (end - start).normalized(), n{dir.y * -1.f, dir.x};
  // Positions along the shaft as fractions: 0.62 puts a tooth at about {0.39, -0.47}, ending near
  // {0.19, -0.67}.
  for (float t : {0.62f, 0.84f}) {
    engine::Vector2 q = start + (end - start) * t;
    pen.Line({q, q - n * 0.28f}, 0.2f);
  }
}

void Check(engine::IconPen& pen) {
  pen.Line({{-0.66f, 0.02f}, {-0.2f, -0.46f}, {0.7f, 0.52f}}, 0.3f);
}

void Hand(engine::IconPen& pen) {
  pen.Box(-0.2f, -0.2f, 0.14f, 0.95f, 0.17f);
  pen.Box(0.12f, -0.35f, 0.4f, 0.36f, 0.14f);
  pen.Box(0.36f, -0.4f, 0.62f, 0.24f, 0.13f);
  pen.Line({{-0.42f, -0.3f}, {-0.72f, 0.08f}}, 0.28f);
  // The palm overlaps the lower ends of the fingers and thumb; all share the base shade, so they
  // merge into one silhouette.
  pen.Box(-0.5f, -0.95f, 0.62f, 0.05f, 0.3f);
  pen.Box(-0.12f, 0.6f, 0.06f, 0.86f, 0.08f, 0.4f);
}

void Scissors(engine::IconPen& pen) {
  pen.Line({{-0.28f, -0.3f}, {0.5f, 0.92f}}, 0.17f);
  pen.Line({{0.28f, -0.3f}, {-0.5f, 0.92f}}, 0.17f);
  pen.Ring({-0.42f, -0.58f}, 0.26f, 0.15f);
  pen.Ring({0.42f, -0.58f}, 0.26f, 0.15f);
  // The pivot sits where the blades cross: both reach x = 0 at y of about 0.14, so it has to
  // follow if their ends move.
  pen.Circle({0, 0.14f}, 0.08f, 0.5f);
}

// The drawing functions are local to this file, so the pointers handed over here are the way other
// code reaches them. These objects are constructed during static initialization, each pairing a
// name with its function.
const engine::IconRegistrar gemIcon("gem", Gem);
const engine::IconRegistrar keyIcon("key", Key);
const engine::IconRegistrar energyIcon("energy", Energy);
const engine::IconRegistrar chestIcon("chest", Chest);
const engine::IconRegistrar starIcon("star", Star);
const engine::IconRegistrar starOutlineIcon("star_outline", StarOutline);
const engine::IconRegistrar gearIcon("gear", Gear);
const engine::IconRegistrar speakerIcon("speaker", Speaker);
const engine::IconRegistrar vibrationIcon("vibration", Vibration);
const engine::IconRegistrar speakerOffIcon("speaker_off", SpeakerOff);
const engine::IconRegistrar vibrationOffIcon("vibration_off", VibrationOff);
const engine::IconRegistrar closeIcon("close", Close);
const engine::IconRegistrar playIcon("play", Play);
const engine::IconRegistrar restartIcon("restart", Restart);
const engine::IconRegistrar skipIcon("skip", Skip);
const engine::IconRegistrar videoIcon("video", Video);
const engine::IconRegistrar lockIcon("lock", Lock);
const engine::IconRegistrar checkIcon("check", Check);
const engine::IconRegistrar handIcon("hand", Hand);
const engine::IconRegistrar scissorsIcon("scissors", Scissors);

}  // namespace
}  // namespace game
