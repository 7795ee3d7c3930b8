/*
 * Converts a component's described fields to a JSON object and back by passing a Writer or a
 * Reader to its describe(). Both recurse into nested records with a fresh visitor per record and
 * leave the form of references to the RefCodec. The Reader notes each name that describe() asks
 * for, so rejectUnknown can run only after describe() has finished. A throw while reading leaves
 * the fields handled before it already stored.
 */
#include "engine/scene/FieldJson.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

// nlohmann's messages start with "[json.exception.type_error.302] "; keep what follows.
std::string CleanJsonMessage(const std::string& what) {
  size_t close = what.find("] ");
  // Skips the two characters of "] ", so "[json.exception.type_error.302] type must be number"
  // becomes "type must be number"; text without the prefix passes through unchanged.
  return what.rfind("[json.exception", 0) == 0 && close != std::string::npos
             ? what.substr(close + 2)
             : what;
}

void CheckNumbersWithin(const nlohmann::json& value, double range) {
  if (value.is_structured()) {
    for (const auto& element : value) CheckNumbersWithin(element, range);
    return;
  }
  // Strings, booleans and null pass here; whether they suit the field is decided when it is set.
  if (!value.is_number_float() && !value.is_number_integer()) return;
  const double number = value.get<double>();
  // Written as a negated <= so that NaN, which fails every comparison, throws too. With a range of
  // 1000000, -1000000 passes and 1000000.5 throws.
  if (!(std::fabs(number) <= range))
    throw std::invalid_argument(value.dump() + " is not a number within +-" +
                                std::to_string(static_cast<long long>(range)));
}

namespace {

class Writer final : public FieldVisitor {
 public:
  explicit Writer(RefCodec& refs) : refs_(refs) {}
  nlohmann::json out = nlohmann::json::object();

  void value(const char* name, ValueField& f) override { out[name] = f.get(); }
  void refField(const char* name, RefField& f) override { out[name] = refs_.encode(f.get()); }
  void refListField(const char* name, RefListField& f) override {
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < f.size(); ++i) list.push_back(refs_.encode(f.element(i)->get()));
    out[name] = list;
  }
  void structField(const char* name, StructListField& f, bool isList) override {
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < f.size(); ++i) {
      Writer inner(refs_);
      f.describe(i, inner);
      list.push_back(inner.out);
    }
    // A single record reports size 1, so its object is taken out of the one-element list and
    // stored without an array around it.
    out[name] = isList ? list : list.at(0);
  }

 private:
  RefCodec& refs_;
};

class Reader final : public FieldVisitor {
 public:
  Reader(const nlohmann::json& data, RefCodec& refs, std::string prefix)
      : data_(data), refs_(refs), prefix_(std::move(prefix)) {}
  std::set<std::string> seen;

  void value(const char* name, ValueField& f) override {
    const nlohmann::json* v = find(name);
    if (!v) return;
    try {
      // Must come before set, which may convert the number to a narrower type; both failures are
      // rethrown under the field's full name.
      CheckNumbersWithin(*v, kComponentNumberRange);
      f.set(*v);
    } catch (const std::exception& e) {
      throw FieldError(prefix_ + name, CleanJsonMessage(e.what()));
    }
  }
  void refField(const char* name, RefField& f) override {
    if (const nlohmann::json* v = find(name)) refs_.decode(prefix_ + name, *v, f);
  }
  void refListField(const char* name, RefListField& f) override {
    const nlohmann::json* v = find(name);
    if (!v) return;
    if (!v->is_array()) throw FieldError(prefix_ + name, "expected an array of references");
    // The list takes the length of the data, so an empty array clears it, while an absent member
    // leaves the list as it was.
    f.resize(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
      auto element = f.element(i);
      refs_.decode(prefix_ + name + "[" + std::to_string(i) + "]", (*v)[i], *element);
    }
  }
  void structField(const char* name, StructListField& f, bool isList) override {
    const nlohmann::json* v = find(name);
    if (!v) return;
    if (isList && !v->is_array()) throw FieldError(prefix_ + name, "expected an array");
    if (isList) f.resize(v->size());
    // For a single record size() is 1 and the member itself is the element; for a list, the resize
    // above keeps i within the array.
    for (size_t i = 0; i < f.size(); ++i) {
      const nlohmann::json& element = isList ? (*v)[i] : *v;
      if (!element.is_object()) throw FieldError(prefix_ + name, "expected an object");
      // With prefix "Rope." and element 1 of "sounds" this gives "Rope.sounds[1].", so a bad
      // "clip" inside is reported as "Rope.sounds[1].clip".
      std::string inner = prefix_ + name + (isList ? "[" + std::to_string(i) + "]" : "") + ".";
      Reader reader(element, refs_, inner);
      f.describe(i, reader);
      // Ignored keys apply to the component's top level only, so nested records pass none.
      reader.rejectUnknown({});
    }
  }
  void rejectUnknown(std::initializer_list<const char*> ignored) {
    for (auto it = data_.begin(); it != data_.end(); ++it) {
      if (seen.count(it.key())) continue;
      bool skip = false;
      for (const char* key : ignored) skip = skip || it.key() == key;
      if (!skip) throw FieldError(prefix_ + it.key(), "unknown field");
    }
  }

 private:
  // Records the name even when the data lacks it. A nullptr result makes the callers return early,
  // so a missing member keeps the field's current value.
  const nlohmann::json* find(const char* name) {
    seen.insert(name);
    auto it = data_.find(name);
    return it == data_.end() ? nullptr : &*it;
  }
  const nlohmann::json& data_;
  RefCodec& refs_;
  std::string prefix_;
};

struct PathCodec final : RefCodec {
  nlohmann::json encode(Object* target) override {
    if (auto* go = dynamic_cast<GameObject*>(target)) return go->path();
    if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject()->path();
    return nullptr;
  }
  void decode(const std::string&, const nlohmann::json&, RefField&) override {}
};

}  // namespace

nlohmann::json WriteFields(Component& component, RefCodec& refs) {
  Writer writer(refs);
  component.describe(writer);
  return writer.out;
}

void ReadFields(Component& component, const nlohmann::json& data, RefCodec& refs,
                std::initializer_list<const char*> ignoredKeys) {
  Reader reader(data, refs, component.typeName() + ".");
  component.describe(reader);
  reader.rejectUnknown(ignoredKeys);
}

}  // namespace engine
