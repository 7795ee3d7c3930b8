#pragma once
#include <memory>
#include <string>

namespace engine {

// Base of everything that lives in a scene. Its lifetime token expires the moment the object is
// deleted, which is how `Ref` and tween links notice destruction.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  std::weak_ptr<const void> lifetime() const { return alive_; }
  // True once Destroy was called; the object is still readable until the end of the frame.
  bool isDestroying() const { return destroying_; }

 protected:
  friend class World;
  bool destroying_ = false;

 private:
  std::shared_ptr<const char> alive_ = std::make_shared<const char>('\0');
};

}  // namespace engine
