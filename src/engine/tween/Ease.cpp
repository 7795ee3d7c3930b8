/*
 * Turns elapsed time into eased progress, and converts eases to and from their names. Evaluate
 * checks and clamps its input, then EvaluateD computes the curve in double precision. The curves
 * run from 0 to 1, though the elastic and back ones can leave that range on the way. Both name
 * lookups search the same table, kNames.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace engine::tween {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2;
constexpr double kTwoPi = kPi * 2;

double OutBounce(double t, double d) {
  constexpr double k = 7.5625;
  double u = t / d;
  if (u < 1 / 2.75) return k * u * u;
  if (u < 2 / 2.75) {
    u -= 1.5 / 2.75;
    return k * u * u + 0.75;
  }
  if (u < 2.5 / 2.75) {
    u -= 2.25 / 2.75;
    return k * u * u + 0.9375;
  }
  u -= 2.625 / 2.75;
  return k * u * u + 0.984375;
}

// OutBounce run backwards in time and turned upside down: halfway it gives 1 - 0.765625 =
// 0.234375.
double InBounce(double t, double d) { return 1 - OutBounce(d - t, d); }

// Amplitude A and phase s of the elastic eases (Penner's rule normalised to a change of 1).
void ElasticShape(double a, double period, double& amplitude, double& phase) {
  // The arcsine below is undefined for 1 / a above 1, so smaller amplitudes count as 1. A quarter
  // period is what the formula gives for amplitude 1; amplitude 2 gives a twelfth.
  if (a < 1) {
    amplitude = 1;
    phase = period / 4;
  } else {
    amplitude = a;
    phase = period / kTwoPi * std::asin(1 / amplitude);
  }
}

// Expects d above 0 and t within 0 and d, as Evaluate ensures. The back eases read a as overshoot
// and the elastic ones as amplitude; p is a period in the same unit as d. Other eases ignore both.
double EvaluateD(Ease ease, double t, double d, double a, double p) {
  const double u = t / d;
  switch (ease) {
    case Ease::Linear:
      return u;
    case Ease::InSine:
      return 1 - std::cos(u * kHalfPi);
    case Ease::OutSine:
      return std::sin(u * kHalfPi);
    case Ease::InOutSine:
      return (1 - std::cos(kPi * u)) / 2;
    case Ease::InQuad:
      return u * u;
    case Ease::Unset:
    case Ease::OutQuad:
      return u * (2 - u);
    // The InOut power eases share this pattern: w runs from 0 to 2, the first half is the In curve
    // at half height, the second its mirror image. Here u = 0.25 gives 0.125 and u = 0.75 gives
    // 0.875.
    case Ease::InOutQuad: {
      const double w = 2 * u;
      if (w < 1) return w * w / 2;
      return 1 - (2 - w) * (2 - w) / 2;
    }
    case Ease::InCubic:
      return u * u * u;
    case Ease::OutCubic: {
      const double v = u - 1;
      return v * v * v + 1;
    }
    case Ease::InOutCubic: {
      const double w = 2 * u;
      if (w < 1) return w * w * w / 2;
      const double v = w - 2;
      return (v * v * v + 2) / 2;
    }
    case Ease::InQuart:
      return u * u * u * u;
    // v runs from -1 to 0. An even power is positive, so it is subtracted from 1, while the odd
    // powers of OutCubic and OutQuint are negative and are added. At u = 0.5 this gives 1 - 0.0625
    // = 0.9375.
    case Ease::OutQuart: {
      const double v = u - 1;
      return 1 - v * v * v * v;
    }
    case Ease::InOutQuart: {
      const double w = 2 * u;
      if (w < 1) return w * w * w * w / 2;
      const double v = w - 2;
      return 1 - v * v * v * v / 2;
    }
    case Ease::InQuint:
      return u * u * u * u * u;
    case Ease::OutQuint: {
      const double v = u - 1;
      return v * v * v * v * v + 1;
    }
    case Ease::InOutQuint: {
      const double w = 2 * u;
      if (w < 1) return w * w * w * w * w / 2;
      const double v = w - 2;
      return (v * v * v * v * v + 2) / 2;
    }
    case Ease::InExpo:
      // The power alone would start at 2^-10, about 0.001, instead of 0.
      return t == 0 ? 0 : std::pow(2.0, 10 * (u - 1));
    case Ease::OutExpo:
      // The power alone would end just below 1. The exact comparison works because Evaluate clamps
      // late times to d itself.
      return t == d ? 1 : 1 - std::pow(2.0, -10 * u);
    case Ease::InOutExpo: {
      if (t == 0) return 0;
      if (t == d) return 1;
      const double w = 2 * u;
      if (w < 1) return std::pow(2.0, 10 * (w - 1)) / 2;
      return (2 - std::pow(2.0, -10 * (w - 1))) / 2;
    }
    case Ease::InCirc:
      return 1 - std::sqrt(std::max(0.0, 1 - u * u));
    case Ease::OutCirc: {
      const double v = u - 1;
      return std::sqrt(std::max(0.0, 1 - v * v));
    }
    case Ease::InOutCirc: {
      const double w = 2 * u;
      if (w < 1) return (1 - std::sqrt(std::max(0.0, 1 - w * w))) / 2;
      const double v = w - 2;
      return (std::sqrt(std::max(0.0, 1 - v * v)) + 1) / 2;
    }
    case Ease::InElastic: {
      if (t == 0) return 0;
      if (u == 1) return 1;
      // A period of 0 selects the default, a share of the duration: 0.6 for a duration of 2.
      const double period = p != 0 ? p : 0.3 * d;
      double amp, s;
      ElasticShape(a, period, amp, s);
      const double v = u - 1;
      return -(amp * std::pow(2.0, 10 * v) * std::sin((v * d - s) * kTwoPi / period));
    }
    case Ease::OutElastic: {
      if (t == 0) return 0;
      if (u == 1) return 1;
      const double period = p != 0 ? p : 0.3 * d;
      double amp, s;
      ElasticShape(a, period, amp, s);
      return amp * std::pow(2.0, -10 * u) * std::sin((u * d - s) * kTwoPi / period) + 1;
    }
    // v runs from -1 to 1, and the two halves meet at v = 0, where both formulas give 0.5 because
    // of the phase.
    case Ease::InOutElastic: {
      if (t == 0) return 0;
      const double w = 2 * u;
      if (w == 2) return 1;
      const double period = p != 0 ? p : 0.45 * d;
      double amp, s;
      ElasticShape(a, period, amp, s);
      const double v = w - 1;
      if (w < 1) {
        return -0.5 * amp * std::pow(2.0, 10 * v) * std::sin((v * d - s) * kTwoPi / period);
      }
      return 0.5 * amp * std::pow(2.0, -10 * v) * std::sin((v * d - s) * kTwoPi / period) + 1;
    }
    case Ease::InBack:
      // Negative while u is below a / (a + 1). With a = 1 that is the first half, for example
      // -0.03125 at u = 0.25. With a = 0 it is the same as InCubic.
      return u * u * ((a + 1) * u - a);
    case Ease::OutBack: {
      const double v = u - 1;
      return v * v * ((a + 1) * v + a) + 1;
    }
    case Ease::InOutBack: {
      const double s = a * 1.525;
      const double w = 2 * u;
      if (w < 1) return w * w * ((s + 1) * w - s) / 2;
      const double v = w - 2;
      return (v * v * ((s + 1) * v + s) + 2) / 2;
    }
    case Ease::InBounce:
      return InBounce(t, d);
    case Ease::OutBounce:
      return OutBounce(t, d);
    case Ease::InOutBounce:
      // Each half plays a whole bounce at double speed and half height; they meet at 0.5.
      if (t < d / 2) return InBounce(t * 2, d) / 2;
      return OutBounce(t * 2 - d, d) / 2 + 0.5;
  }
  return u * (2 - u);  // Unknown values behave as OutQuad.
}

struct NamedEase {
  Ease ease;
  std::string_view name;
};

// An ease needs an entry here to be found by either lookup, and the array size must grow with the
// list. The order of entries does not matter, since both lookups compare values.
constexpr std::array<NamedEase, 32> kNames{{
    {Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter because std::tolower is undefined for negative values other than EOF, which
    // a plain char can hold.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Written as a negated test so that a NaN duration, like zero or a negative one, counts as
// finished and gives 1. Times before the start or after the end give the curve's end values.
float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude, float period) {
  if (!(duration > 0)) return 1.f;
  const double d = duration;
  const double t = std::clamp(static_cast<double>(time), 0.0, d);
  return static_cast<float>(EvaluateD(ease, t, d, overshootOrAmplitude, period));
}

std::string_view EaseName(Ease ease) {
  for (const NamedEase& n : kNames) {
    if (n.ease == ease) return n.name;
  }
  // Matches EvaluateD, which treats unknown values as OutQuad.
  return "OutQuad";
}

// Ignores case but needs the whole name: "outquad" finds OutQuad, while "quad" gives no value.
// "Unset" is accepted as well.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const NamedEase& n : kNames) {
    if (EqualsIgnoreCase(n.name, name)) return n.ease;
  }
  return std::nullopt;
}

}  // namespace engine::tween
