#pragma once
// Reflection of authored fields. A component lists its fields once in `describe`; the same list
// loads prefabs, clones objects and prints diagnostics. Field names in data are these names.
//
//   void describe(FieldVisitor& v) override {
//     Base::describe(v);
//     v.field("linkCount", linkCount);
//     v.field("start", start);   // Ref<Rigidbody2D>: a path in data
//   }
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Json.h"
#include "engine/scene/Ref.h"

namespace engine {

class Object;
class GameObject;
class FieldVisitor;

// Plain data read and written as JSON; `set` throws std::exception on a value of the wrong shape.
struct ValueField {
  virtual ~ValueField() = default;
  virtual nlohmann::json get() const = 0;
  virtual void set(const nlohmann::json& value) = 0;
};

// A reference to a scene object: a GameObject or a component of one type.
struct RefField {
  virtual ~RefField() = default;
  virtual Object* get() const = 0;
  virtual void set(Object* target) = 0;
  // What this field would hold for the object found at a path (the object itself or one of its
  // components); nullptr when the object has no fitting component.
  virtual Object* pick(GameObject* found) const = 0;
  virtual const char* targetName() const = 0;
  virtual std::unique_ptr<RefField> clone() const = 0;
};

struct RefListField {
  virtual ~RefListField() = default;
  virtual std::size_t size() const = 0;
  virtual void resize(std::size_t n) = 0;
  virtual std::unique_ptr<RefField> element(std::size_t i) = 0;
};

// A nested record (or list of them) with its own describe().
struct StructListField {
  virtual ~StructListField() = default;
  virtual std::size_t size() const = 0;
  virtual void resize(std::size_t n) = 0;
  virtual void describe(std::size_t i, FieldVisitor& visitor) = 0;
};

template <class T>
concept Describable = requires(T& t, FieldVisitor& v) {
  t.describe(v);
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

namespace detail {
template <class T>
Object* PickTarget(GameObject* found);
template <class T>
const char* TargetName();

template <class T>
struct IsNumberList : std::false_type {};
template <class T>
struct IsNumberList<std::vector<T>> : std::is_arithmetic<T> {};

// A number converted to T only where it fits: the plain conversion of an out-of-range number is
// undefined, and saved files and levels come from outside. Throws std::out_of_range otherwise.
template <class T>
T CheckedGet(const nlohmann::json& j) {
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    using Limits = std::numeric_limits<T>;
    bool fits = true;
    if (j.is_number_float()) {
      const double d = j.get<double>();
      fits = d >= static_cast<double>(Limits::min()) && d <= static_cast<double>(Limits::max());
    } else if (j.is_number_unsigned()) {
      fits = j.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
    } else if (j.is_number_integer()) {
      const std::int64_t n = j.get<std::int64_t>();
      fits = std::cmp_greater_equal(n, Limits::min()) && std::cmp_less_equal(n, Limits::max());
    }
    if (!fits) throw std::out_of_range("out of range");
  } else if constexpr (std::is_floating_point_v<T>) {
    if (j.is_number() && std::isfinite(j.get<double>()) &&
        std::fabs(j.get<double>()) > static_cast<double>(std::numeric_limits<T>::max()))
      throw std::out_of_range("out of range");
  } else if constexpr (IsNumberList<T>::value) {
    if (j.is_array()) {
      T out;
      out.reserve(j.size());
      for (const nlohmann::json& element : j)
        out.push_back(CheckedGet<typename T::value_type>(element));
      return out;
    }
  }
  return j.get<T>();
}

template <class T>
struct ValueFieldOf final : ValueField {
  explicit ValueFieldOf(T& v) : value(v) {}
  nlohmann::json get() const override { return nlohmann::json(value); }
  void set(const nlohmann::json& j) override { value = CheckedGet<T>(j); }
  T& value;
};

template <class T>
struct RefFieldOf final : RefField {
  explicit RefFieldOf(Ref<T>& r) : ref(r) {}
  Object* get() const override { return ref.get(); }
  void set(Object* target) override { ref = dynamic_cast<T*>(target); }
  Object* pick(GameObject* found) const override { return PickTarget<T>(found); }
  const char* targetName() const override { return TargetName<T>(); }
  std::unique_ptr<RefField> clone() const override { return std::make_unique<RefFieldOf>(ref); }
  Ref<T>& ref;
};

template <class T>
struct RefListFieldOf final : RefListField {
  explicit RefListFieldOf(std::vector<Ref<T>>& l) : list(l) {}
  std::size_t size() const override { return list.size(); }
  void resize(std::size_t n) override { list.resize(n); }
  std::unique_ptr<RefField> element(std::size_t i) override {
    return std::make_unique<RefFieldOf<T>>(list.at(i));
  }
  std::vector<Ref<T>>& list;
};

template <class T>
struct StructListFieldOf final : StructListField {
  explicit StructListFieldOf(std::vector<T>& l) : list(l) {}
  std::size_t size() const override { return list.size(); }
  void resize(std::size_t n) override { list.resize(n); }
  void describe(std::size_t i, FieldVisitor& visitor) override { list.at(i).describe(visitor); }
  std::vector<T>& list;
};

template <class T>
struct SingleStructField final : StructListField {
  explicit SingleStructField(T& v) : value(v) {}
  std::size_t size() const override { return 1; }
  void resize(std::size_t) override {}
  void describe(std::size_t, FieldVisitor& visitor) override { value.describe(visitor); }
  T& value;
};
}  // namespace detail

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  template <class T>
  void field(const char* name, T& value) {
    if constexpr (IsRef<T>::value) {
      detail::RefFieldOf<typename IsRef<T>::Target> f(value);
      refField(name, f);
    } else if constexpr (Describable<T>) {
      detail::SingleStructField<T> f(value);
      structField(name, f, false);
    } else {
      valueField(name, value);
    }
  }
  template <class T>
  void field(const char* name, std::vector<Ref<T>>& list) {
    detail::RefListFieldOf<T> f(list);
    refListField(name, f);
  }
  template <class T>
  requires Describable<T>
  void field(const char* name, std::vector<T>& list) {
    detail::StructListFieldOf<T> f(list);
    structField(name, f, true);
  }

  virtual void value(const char* name, ValueField& f) = 0;
  virtual void refField(const char* name, RefField& f) = 0;
  virtual void refListField(const char* name, RefListField& f) = 0;
  virtual void structField(const char* name, StructListField& f, bool isList) = 0;

 private:
  template <class T>
  void valueField(const char* name, T& v) {
    detail::ValueFieldOf<T> f(v);
    value(name, f);
  }
};

}  // namespace engine
