/*
 * Turns JSON into checked animation clips and samples their curves. FromJson validates every key
 * against the width its property needs and stores times and values in flat arrays, which Sample
 * later reads without further checks. Code that builds a curve by hand must keep the same shape:
 * times in order and width values for each time.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

int AnimationClip::WidthOf(const std::string& p) {
  if (p == "localPosition" || p == "localEulerAngles" || p == "localScale") return 3;
  if (p == "color") return 4;
  // rfind from position 0 matches only at the start, so this is a prefix test.
  if (p == "active" || p == "sprite" || p.rfind("material.", 0) == 0) return 1;
  return 0;
}

void AnimationClip::Curve::Sample(float time, float* out) const {
  size_t keys = times.size();
  // With no keys, out keeps what the caller put there.
  if (keys == 0) return;
  // The first key later than `time`. A key exactly at `time` counts as passed, and of several keys
  // at one time the last wins, which allows a sudden jump even in a linear curve.
  size_t next =
      static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
  // Outside the keys the curve holds its first or last value.
  if (next == 0 || next == keys) {
    size_t k = next == 0 ? 0 : keys - 1;
    std::copy_n(values.begin() + static_cast<long>(k * width), width, out);
    return;
  }
  size_t prev = next - 1;
  float span = times[next] - times[prev];
  // For keys at 0 and 0.15 and a time of 0.1, t is 0.667; Smooth turns that into 0.741, so a value
  // going from 0 to -35 stands at about -25.9.
  float t = span > 0 ? (time - times[prev]) / span : 1.f;
  if (interpolation == Interpolation::Step) t = 0;
  if (interpolation == Interpolation::Smooth) t = t * t * (3 - 2 * t);
  for (int i = 0; i < width; ++i) {
    float a = values[prev * width + i], b = values[next * width + i];
    out[i] = a + (b - a) * t;
  }
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& data) {
  if (!data.is_object()) throw std::invalid_argument("a clip must be an object");
  auto clip = std::make_shared<AnimationClip>();
  // Unknown members are refused so that a misspelled name is reported and does not quietly leave a
  // default in place.
  for (auto it = data.begin(); it != data.end(); ++it)
    if (it.key() != "length" && it.key() != "loop" && it.key() != "curves")
      throw std::invalid_argument(it.key() + ": unknown member");
  try {
    clip->length = data.value("length", 1.f);
    clip->loop = data.value("loop", false);
  } catch (const std::exception& e) {
    throw std::invalid_argument(std::string("length or loop: ") + e.what());
  }
  // Animator divides by the length and wraps looping time with it, so zero cannot be let through.
  // Written as a negation, the test refuses NaN too.
  if (!(clip->length > 0)) throw std::invalid_argument("length: must be above 0");
  const nlohmann::json curves = data.value("curves", nlohmann::json::array());
  if (!curves.is_array()) throw std::invalid_argument("curves: expected an array");
  for (size_t c = 0; c < curves.size(); ++c) {
    const nlohmann::json& j = curves[c];
    std::string where = "curves[" + std::to_string(c) + "]";
    if (!j.is_object()) throw std::invalid_argument(where + ": expected an object");
    Curve curve;
    // Anything thrown here, the interpolation error below included, is rethrown with the curve's
    // index in front. A missing property also ends up here, because at() throws.
    try {
      curve.path = j.value("path", std::string());
      curve.property = j.at("property").get<std::string>();
      std::string mode = j.value("interpolation", std::string("linear"));
      if (mode == "step")
        curve.interpolation = Interpolation::Step;
      else if (mode == "smooth")
        curve.interpolation = Interpolation::Smooth;
      else if (mode != "linear")
        throw std::invalid_argument("interpolation: expected linear, step or smooth");
      if (j.contains("sprites")) curve.sprites = j["sprites"].get<std::vector<Sprite>>();
    } catch (const std::exception& e) {
      throw std::invalid_argument(where + ": " + e.what());
    }
    curve.width = WidthOf(curve.property);
    if (curve.width == 0)
      throw std::invalid_argument(where + ".property: unknown property '" + curve.property + "'");
    // A value between two indices means nothing, so sprites step whatever the data asks for.
    if (curve.property == "sprite") curve.interpolation = Interpolation::Step;
    const nlohmann::json keys = j.value("keys", nlohmann::json::array());
    if (!keys.is_array() || keys.empty())
      throw std::invalid_argument(where + ".keys: expected at least one key");
    for (const auto& key : keys) {
      // The time takes one place, so a color key has 5 numbers.
      if (!key.is_array() || key.size() != static_cast<size_t>(curve.width) + 1)
        throw std::invalid_argument(where + ".keys: each key is [time, " +
                                    std::to_string(curve.width) + " values]");
      for (const auto& v : key)
        if (!v.is_number()) throw std::invalid_argument(where + ".keys: numbers only");
      float time = key[0].get<float>();
      // Sample's binary search needs sorted times; equal ones are allowed.
      if (!curve.times.empty() && time < curve.times.back())
        throw std::invalid_argument(where + ".keys: times must not decrease");
      curve.times.push_back(time);
      for (int i = 1; i <= curve.width; ++i) curve.values.push_back(key[i].get<float>());
    }
    // Checked after all keys are read. An empty sprite list refuses every index, since even 0 is
    // not below its size.
    if (curve.property == "sprite")
      for (size_t k = 0; k < curve.times.size(); ++k)
        if (curve.values[k] < 0 || curve.values[k] >= static_cast<float>(curve.sprites.size()))
          throw std::invalid_argument(where + ".keys: sprite index out of range");
    clip->curves.push_back(std::move(curve));
  }
  return clip;
}

}  // namespace engine
