#include "engine/platform/JsonRecord.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/scene/FieldVisitor.h"

namespace engine {
namespace {

using ordered_json = nlohmann::ordered_json;

// Floats are held as doubles by the JSON library; write them with the shortest digits that read
// back as the same float, so 0.05f is saved as 0.05 rather than 0.05000000074505806.
ordered_json Normalized(const nlohmann::json& value) {
  if (!value.is_number_float()) return ordered_json(value);
  double d = value.get<double>();
  float f = static_cast<float>(d);
  if (!std::isfinite(d) || static_cast<double>(f) != d) return ordered_json(value);
  // The fewest significant digits that read back as the same float (std::to_chars for floats is
  // missing from some standard libraries, the browser build's among them).
  char buffer[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(f));
    if (std::strtof(buffer, nullptr) == f) break;
  }
  return ordered_json(std::strtod(buffer, nullptr));
}

const ordered_json& EmptyObject() {
  static const ordered_json empty = ordered_json::object();
  return empty;
}

bool IsInteger(const nlohmann::json& j) { return j.is_number_integer(); }

// Whether a member of this kind may go into a field that currently holds `current`.
bool KindFits(const nlohmann::json& current, const ordered_json& incoming) {
  if (IsInteger(current)) return incoming.is_number_integer();
  if (current.is_number_float()) return incoming.is_number();
  if (current.is_boolean()) return incoming.is_boolean();
  if (current.is_string()) return incoming.is_string();
  if (current.is_array()) return incoming.is_array();
  if (current.is_object()) return incoming.is_object();
  return true;
}

const char* KindName(const nlohmann::json& current) {
  if (IsInteger(current)) return "an integer";
  if (current.is_number_float()) return "a number";
  if (current.is_boolean()) return "true or false";
  if (current.is_string()) return "a string";
  if (current.is_array()) return "an array";
  return "an object";
}

void SetZero(ValueField& field) {
  nlohmann::json current = field.get();
  nlohmann::json zero;
  if (IsInteger(current))
    zero = 0;
  else if (current.is_number_float())
    zero = 0.0;
  else if (current.is_boolean())
    zero = false;
  else if (current.is_string())
    zero = "";
  else if (current.is_array())
    zero = nlohmann::json::array();
  else if (current.is_object())
    zero = nlohmann::json::object();
  else
    return;
  try {
    field.set(zero);
  } catch (const std::exception&) {
    // A value type without a zero form keeps its constructed value.
  }
}

class RecordWriter final : public FieldVisitor {
 public:
  explicit RecordWriter(ordered_json& out) : out_(out) {}
  void value(const char* name, ValueField& f) override { out_[name] = Normalized(f.get()); }
  // Records hold plain data only; scene references have no saved form.
  void refField(const char*, RefField&) override {}
  void refListField(const char*, RefListField&) override {}
  void structField(const char* name, StructListField& f, bool isList) override {
    if (!isList) {
      ordered_json nested = ordered_json::object();
      RecordWriter writer(nested);
      f.describe(0, writer);
      out_[name] = std::move(nested);
      return;
    }
    ordered_json list = ordered_json::array();
    for (std::size_t i = 0; i < f.size(); ++i) {
      ordered_json nested = ordered_json::object();
      RecordWriter writer(nested);
      f.describe(i, writer);
      list.push_back(std::move(nested));
    }
    out_[name] = std::move(list);
  }

 private:
  ordered_json& out_;
};

class RecordReader final : public FieldVisitor {
 public:
  RecordReader(const ordered_json& in, bool zeroAbsent, std::vector<std::string>& problems,
               std::string prefix)
      : in_(in), zeroAbsent_(zeroAbsent), problems_(problems), prefix_(std::move(prefix)) {}

  void value(const char* name, ValueField& f) override {
    auto it = in_.find(name);
    if (it == in_.end()) {
      if (zeroAbsent_) SetZero(f);
      return;
    }
    nlohmann::json current = f.get();
    if (!KindFits(current, *it)) {
      Reject(name, f, current, std::string("expected ") + KindName(current));
      return;
    }
    nlohmann::json incoming(*it);
    try {
      f.set(incoming);
    } catch (const std::exception& e) {
      if (current.is_array() && SetFittingElements(name, f, incoming)) return;
      Reject(name, f, current, e.what());
      return;
    }
    if (IsInteger(current) && f.get() != incoming) Reject(name, f, current, "out of range");
  }
  void refField(const char*, RefField&) override {}
  void refListField(const char*, RefListField&) override {}
  void structField(const char* name, StructListField& f, bool isList) override {
    auto it = in_.find(name);
    const std::string path = prefix_ + name;
    if (it != in_.end() && !(isList ? it->is_array() : it->is_object())) {
      problems_.push_back(path + ": expected " + (isList ? "an array" : "an object"));
      it = in_.end();
    }
    if (it == in_.end()) {
      if (!zeroAbsent_) return;
      if (isList) {
        f.resize(0);
      } else {
        RecordReader nested(EmptyObject(), true, problems_, path + ".");
        f.describe(0, nested);
      }
      return;
    }
    if (!isList) {
      RecordReader nested(*it, zeroAbsent_, problems_, path + ".");
      f.describe(0, nested);
      return;
    }
    f.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
      const std::string elementPath = path + "[" + std::to_string(i) + "]";
      const ordered_json& element = (*it)[i];
      if (!element.is_object()) problems_.push_back(elementPath + ": expected an object");
      RecordReader nested(element.is_object() ? element : EmptyObject(), true, problems_,
                          elementPath + ".");
      f.describe(i, nested);
    }
  }

 private:
  // A list with some elements of the wrong kind keeps the others: one bad entry in a saved list
  // of names must not lose every name. False when no element fits.
  bool SetFittingElements(const char* name, ValueField& f, const nlohmann::json& incoming) {
    nlohmann::json kept = nlohmann::json::array();
    std::size_t dropped = 0;
    for (const auto& element : incoming) {
      try {
        f.set(nlohmann::json::array({element}));
        kept.push_back(element);
      } catch (const std::exception&) {
        ++dropped;
      }
    }
    if (kept.empty()) return false;
    f.set(kept);
    problems_.push_back(prefix_ + name + ": dropped " + std::to_string(dropped) +
                        (dropped == 1 ? " element" : " elements") + " of the wrong kind");
    return true;
  }

  // The field goes back to what it held before (reading afresh: zero).
  void Reject(const char* name, ValueField& f, const nlohmann::json& previous,
              const std::string& reason) {
    problems_.push_back(prefix_ + name + ": " + reason);
    if (zeroAbsent_) {
      SetZero(f);
      return;
    }
    f.set(previous);
  }

  const ordered_json& in_;
  bool zeroAbsent_;
  std::vector<std::string>& problems_;
  std::string prefix_;
};

}  // namespace

ordered_json JsonRecord::WriteFields(const Describe& describe) {
  ordered_json out = ordered_json::object();
  RecordWriter writer(out);
  describe(writer);
  return out;
}

void JsonRecord::ReadFields(const Describe& describe, const ordered_json& object, bool zeroAbsent,
                            std::vector<std::string>& problems) {
  RecordReader reader(object, zeroAbsent, problems, "");
  describe(reader);
}

}  // namespace engine
