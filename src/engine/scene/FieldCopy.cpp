#include "engine/scene/FieldCopy.h"

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldJson.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
namespace {
struct CloneCodec final : RefCodec {
  explicit CloneCodec(const std::unordered_map<const Object*, Object*>& r) : remap(r) {}
  nlohmann::json encode(Object* target) override {
    table.push_back(target);
    return table.size() - 1;
  }
  void decode(const std::string&, const nlohmann::json& value, RefField& field) override {
    Object* target = table.at(value.get<size_t>());
    auto it = remap.find(target);
    field.set(it == remap.end() ? target : it->second);
  }
  const std::unordered_map<const Object*, Object*>& remap;
  std::vector<Object*> table;
};
}  // namespace

void CopyFields(Component& source, Component& destination,
                const std::unordered_map<const Object*, Object*>& remap) {
  CloneCodec codec(remap);
  nlohmann::json data = WriteFields(source, codec);
  ReadFields(destination, data, codec, {});
}

}  // namespace engine
