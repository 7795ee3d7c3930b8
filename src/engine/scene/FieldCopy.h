#pragma once
#include <unordered_map>

namespace engine {

class Component;
class Object;

// Copies every described field from one component to another of the same type. References to
// objects inside the copied tree (keys of `remap`) are pointed at their copies.
void CopyFields(Component& source, Component& destination,
                const std::unordered_map<const Object*, Object*>& remap);

}  // namespace engine
