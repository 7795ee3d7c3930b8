#pragma once
// Reflection of authored fields. A component lists its fields once in `describe`; the same list
// loads prefabs, clones objects and prints diagnostics. Field names in data are these names.
//
//   void describe(FieldVisitor& v) override {
//     Base::describe(v);
//     v.field("linkCount", linkCount);
//     v.field("start", start);   // Ref<Rigidbody2D>: a path in data
//   }
//
// Plain values convert through nlohmann-json, which this header keeps out of its includers: the
// conversions of the common value types are compiled once (FieldVisitor.cpp); a describe with a
// field of another type includes "engine/scene/FieldValue.h", or the link names the missing
// ValueFieldOf<T>.
#include <cmath>
#include <concepts>
#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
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
  // Another handle on the same value, for copying without JSON; nullptr unless the value is
  // plain data whose JSON form reads back bit for bit.
  virtual std::unique_ptr<ValueField> clone() const { return nullptr; }
  // Stores a clone's value as it is and returns true when that is what `set(from.get())`
  // would store without error: the same plain type, every number within +-`range`.
  virtual bool assign(const ValueField& /*from*/, double /*range*/) { return false; }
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

// Types whose JSON form reads back bit for bit, so a copy can skip it.
template <class T>
struct IsPlainValue
    : std::bool_constant<std::is_same_v<T, bool> || std::is_arithmetic_v<T> ||
                         std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> ||
                         std::is_same_v<T, Vector3> || std::is_same_v<T, Color>> {};
template <class T>
struct IsPlainValue<std::vector<T>> : IsPlainValue<T> {};

template <class T>
bool PlainWithin(const T& v, double range) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    return true;
  } else if constexpr (std::is_arithmetic_v<T>) {
    return std::fabs(static_cast<double>(v)) <= range;
  } else if constexpr (std::is_same_v<T, Vector2>) {
    return PlainWithin(v.x, range) && PlainWithin(v.y, range);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    return PlainWithin(v.x, range) && PlainWithin(v.y, range) && PlainWithin(v.z, range);
  } else if constexpr (std::is_same_v<T, Color>) {
    return PlainWithin(v.r, range) && PlainWithin(v.g, range) && PlainWithin(v.b, range) &&
           PlainWithin(v.a, range);
  } else {
    for (const auto& element : v)
      if (!PlainWithin(element, range)) return false;
    return true;
  }
}

template <class T>
struct ValueFieldOf final : ValueField {
  explicit ValueFieldOf(T& v) : value(v) {}
  nlohmann::json get() const override;  // defined in FieldValue.h
  void set(const nlohmann::json& j) override;
  std::unique_ptr<ValueField> clone() const override {
    if constexpr (IsPlainValue<T>::value)
      return std::make_unique<ValueFieldOf>(value);
    else
      return nullptr;
  }
  bool assign(const ValueField& from, double range) override {
    if constexpr (IsPlainValue<T>::value) {
      if (typeid(from) != typeid(ValueFieldOf)) return false;
      const T& source = static_cast<const ValueFieldOf&>(from).value;
      if (!PlainWithin(source, range)) return false;
      value = source;
      return true;
    } else {
      return false;
    }
  }
  T& value;
};

// The common value types, converted in FieldVisitor.cpp.
#define SNIP_COMMON_FIELD_VALUES(X)                                             \
  X(bool)                                                                       \
  X(int)                                                                        \
  X(float)                                                                      \
  X(double) X(std::string) X(Vector2) X(Vector3) X(Color) X(std::vector<int>)   \
      X(std::vector<float>) X(std::vector<std::string>) X(std::vector<Vector2>) \
          X(std::vector<Vector3>) X(std::vector<Color>)
#define SNIP_DECLARE_FIELD_VALUE(T) extern template struct ValueFieldOf<T>;
SNIP_COMMON_FIELD_VALUES(SNIP_DECLARE_FIELD_VALUE)
#undef SNIP_DECLARE_FIELD_VALUE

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
