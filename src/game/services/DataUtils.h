#pragma once
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace game {

// Small helpers shared by saved state and configuration.
class DataUtils {
 public:
  static inline const std::chrono::system_clock::time_point epoch{};

  // The tolerant JSON array parser: an object with the member "array", or a bare array.
  template <class T>
  struct JsonWrap {
    std::vector<T> array;

    // A text that cannot be read logs a warning and falls back to `defaultValue`, parsed by the
    // same rules (an empty or broken default gives an empty array).
    static std::vector<T> FromJson(const std::string& json, const std::string& defaultValue = "") {
      if (auto parsed = Parse(json)) return *parsed;
      if (auto parsed = Parse("{ \"array\" : " + json + " }")) return *parsed;
      engine::Log::Warning("Failed To parse " + json + ", with default " + defaultValue);
      if (defaultValue.empty()) return {};
      return FromJson(defaultValue, "");
    }

   private:
    static std::optional<std::vector<T>> Parse(const std::string& text) {
      std::optional<nlohmann::json> elements = WrappedArray(text);
      if (!elements) return std::nullopt;
      std::vector<T> out;
      for (const auto& element : *elements) {
        if (!ElementFits(element, static_cast<T*>(nullptr))) return std::nullopt;
        out.push_back(element.template get<T>());
      }
      return out;
    }
  };

  // Whole seconds from `epoch` to now on the device clock, truncated toward zero.
  static int GetTimestamp();
  // The number with its digits after `decimalPoints` dropped (toward zero).
  static float TruncateFloat(float number, int decimalPoints);

  template <class Collection>
  static void LogEnumerable(const std::string& message, const Collection& collection) {
    std::ostringstream line;
    line << message;
    for (const auto& element : collection) line << element << ", ";
    engine::Log::Info(line.str());
  }
  template <class Collection>
  static void LogEnumerable(const Collection& collection) {
    LogEnumerable("", collection);
  }

 private:
  // The elements of a wrapper record read from `text`: an empty array when the text holds no
  // record at all (empty, null) or the record has no "array"; nothing when it is not a record.
  static std::optional<nlohmann::json> WrappedArray(const std::string& text);
  static bool ElementFits(const nlohmann::json& element, int*);
  static bool ElementFits(const nlohmann::json& element, std::string*);
};

}  // namespace game
