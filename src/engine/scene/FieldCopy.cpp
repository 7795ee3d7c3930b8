#include "engine/scene/FieldCopy.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldJson.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
namespace {

Object* Remapped(Object* target, const std::unordered_map<const Object*, Object*>& remap) {
  auto it = remap.find(target);
  return it == remap.end() ? target : it->second;
}

// The slow, general copy: every field written to JSON, references as table indices, and read
// back into the copy.
struct CloneCodec final : RefCodec {
  explicit CloneCodec(const std::unordered_map<const Object*, Object*>& r) : remap(r) {}
  nlohmann::json encode(Object* target) override {
    table.push_back(target);
    return table.size() - 1;
  }
  void decode(const std::string&, const nlohmann::json& value, RefField& field) override {
    field.set(Remapped(table.at(value.get<size_t>()), remap));
  }
  const std::unordered_map<const Object*, Object*>& remap;
  std::vector<Object*> table;
};

void CopyThroughJson(Component& source, Component& destination,
                     const std::unordered_map<const Object*, Object*>& remap) {
  CloneCodec codec(remap);
  nlohmann::json data = WriteFields(source, codec);
  ReadFields(destination, data, codec, {});
}

// One described field of the source, in describe order. A record's fields follow its entry,
// each element's closed by an End.
struct Entry {
  enum class Kind { Value, Json, Ref, RefList, Record, End };
  Kind kind;
  const char* name = nullptr;
  std::unique_ptr<ValueField> value;  // Value: a handle on the source's value
  nlohmann::json json;                // Json: a value only JSON may carry
  Object* target = nullptr;           // Ref
  std::vector<Object*> targets;       // RefList
  size_t count = 0;                   // Record: elements
  bool isList = false;
};

class Snapshot final : public FieldVisitor {
 public:
  std::vector<Entry> entries;
  // JSON keeps one value per name: a describe that lists a name twice copies only through it.
  bool namesRepeat = false;

  void take(Component& source) {
    Level([&] { source.describe(*this); });
  }

  void value(const char* name, ValueField& f) override {
    Entry& e = add(Entry::Kind::Value, name);
    e.value = f.clone();
    if (e.value) return;
    e.kind = Entry::Kind::Json;
    e.json = f.get();
  }
  void refField(const char* name, RefField& f) override {
    add(Entry::Kind::Ref, name).target = f.get();
  }
  void refListField(const char* name, RefListField& f) override {
    Entry& e = add(Entry::Kind::RefList, name);
    for (size_t i = 0; i < f.size(); ++i) e.targets.push_back(f.element(i)->get());
  }
  void structField(const char* name, StructListField& f, bool isList) override {
    Entry& e = add(Entry::Kind::Record, name);
    e.count = f.size();
    e.isList = isList;
    for (size_t i = 0; i < f.size(); ++i) {
      Level([&] { f.describe(i, *this); });
      entries.push_back({});
      entries.back().kind = Entry::Kind::End;
    }
  }

 private:
  // Visits one record's fields and notes whether a name came twice among them.
  template <class Describe>
  void Level(Describe describe) {
    levels_.emplace_back();
    describe();
    std::vector<const char*>& names = levels_.back();
    std::sort(names.begin(), names.end(),
              [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
    for (size_t i = 1; i < names.size(); ++i)
      if (std::strcmp(names[i - 1], names[i]) == 0) namesRepeat = true;
    levels_.pop_back();
  }
  Entry& add(Entry::Kind kind, const char* name) {
    levels_.back().push_back(name);
    entries.push_back({});
    entries.back().kind = kind;
    entries.back().name = name;
    return entries.back();
  }
  std::vector<std::vector<const char*>> levels_;
};

// Stores a snapshot's fields in another component of the same type, in the same order. Stops
// at the first field that would not come out as the JSON copy gives it (the two describes part
// ways, a value or a setter fails); the caller then copies through JSON.
class Apply final : public FieldVisitor {
 public:
  Apply(const std::vector<Entry>& entries, const std::unordered_map<const Object*, Object*>& remap)
      : entries_(entries), remap_(remap) {}

  bool finished() const { return ok_ && next_ == entries_.size(); }

  void value(const char* name, ValueField& f) override {
    const Entry* e = take(name);
    if (!e) return;
    if (e->kind == Entry::Kind::Json)
      SetThroughJson(f, e->json);
    else if (!f.assign(*e->value, kComponentNumberRange))
      SetThroughJson(f, e->value->get());
  }
  void refField(const char* name, RefField& f) override {
    const Entry* e = take(name, Entry::Kind::Ref);
    if (e) f.set(Remapped(e->target, remap_));
  }
  void refListField(const char* name, RefListField& f) override {
    const Entry* e = take(name, Entry::Kind::RefList);
    if (!e) return;
    f.resize(e->targets.size());
    for (size_t i = 0; i < e->targets.size(); ++i)
      f.element(i)->set(Remapped(e->targets[i], remap_));
  }
  void structField(const char* name, StructListField& f, bool isList) override {
    const Entry* e = take(name, Entry::Kind::Record);
    if (!e) return;
    if (e->isList != isList || (!isList && e->count != 1)) {
      ok_ = false;
      return;
    }
    if (isList) f.resize(e->count);
    for (size_t i = 0; i < f.size() && ok_; ++i) {
      f.describe(i, *this);
      take(nullptr, Entry::Kind::End);
    }
  }

 private:
  // The next entry when it is the field `name` (of `kind`, unless a value); nullptr otherwise.
  const Entry* take(const char* name, Entry::Kind kind = Entry::Kind::Value) {
    if (!ok_ || next_ == entries_.size()) return fail();
    const Entry& e = entries_[next_];
    const bool value = e.kind == Entry::Kind::Value || e.kind == Entry::Kind::Json;
    if (kind == Entry::Kind::Value ? !value : e.kind != kind) return fail();
    if (name && std::strcmp(e.name, name) != 0) return fail();
    ++next_;
    return &e;
  }
  // As the JSON reader sets a value; a failure leaves the rest, and its message, to it.
  void SetThroughJson(ValueField& f, const nlohmann::json& value) {
    try {
      CheckNumbersWithin(value, kComponentNumberRange);
      f.set(value);
    } catch (const std::exception&) {
      ok_ = false;
    }
  }
  const Entry* fail() {
    ok_ = false;
    return nullptr;
  }
  const std::vector<Entry>& entries_;
  const std::unordered_map<const Object*, Object*>& remap_;
  size_t next_ = 0;
  bool ok_ = true;
};

}  // namespace

void CopyFields(Component& source, Component& destination,
                const std::unordered_map<const Object*, Object*>& remap) {
  Snapshot snapshot;
  snapshot.take(source);
  if (!snapshot.namesRepeat) {
    Apply apply(snapshot.entries, remap);
    destination.describe(apply);
    if (apply.finished()) return;
  }
  CopyThroughJson(source, destination, remap);
}

}  // namespace engine
