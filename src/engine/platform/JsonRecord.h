#pragma once
// Plain records as JSON objects: a struct that lists its fields in `describe(FieldVisitor&)` is
// written as one member per field, named as the field, in the order listed. Reading ignores
// unknown members; a member of the wrong kind is reported and left out.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace engine {

class JsonRecord {
 public:
  using Describe = std::function<void(FieldVisitor&)>;

  // Json is a parameter so that this header needs only json_fwd.hpp.
  template <Describable T, class Json = nlohmann::ordered_json>
  static Json Write(const T& record) {
    T copy = record;
    return WriteFields([&copy](FieldVisitor& v) { copy.describe(v); });
  }
  template <Describable T>
  static std::string ToText(const T& record) {
    T copy = record;
    return TextOfFields([&copy](FieldVisitor& v) { copy.describe(v); });
  }
  // Fills every field from `object`: fields without a member (or with a member of the wrong
  // kind) read as zero, false, empty. Each problem is added to `problems` as "field: reason".
  template <Describable T>
  static void Read(const nlohmann::ordered_json& object, T& record,
                   std::vector<std::string>& problems) {
    ReadFields([&record](FieldVisitor& v) { record.describe(v); }, object, true, problems);
  }
  // Applies only the members present in `object`; other fields keep their values.
  template <Describable T>
  static void Apply(const nlohmann::ordered_json& object, T& record,
                    std::vector<std::string>& problems) {
    ReadFields([&record](FieldVisitor& v) { record.describe(v); }, object, false, problems);
  }
  // Parses `text` as a JSON object (within the default JSON limits) and reads it into `record`
  // as Read does. False, with the record all zero, when the text is not such an object.
  template <Describable T>
  static bool FromText(const std::string& text, T& record, std::vector<std::string>& problems) {
    return ReadText([&record](FieldVisitor& v) { record.describe(v); }, text, problems);
  }

  static nlohmann::ordered_json WriteFields(const Describe& describe);
  static std::string TextOfFields(const Describe& describe);
  static bool ReadText(const Describe& describe, const std::string& text,
                       std::vector<std::string>& problems);
  static void ReadFields(const Describe& describe, const nlohmann::ordered_json& object,
                         bool zeroAbsent, std::vector<std::string>& problems);
};

}  // namespace engine
