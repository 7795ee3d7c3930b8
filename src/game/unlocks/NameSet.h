#pragma once
#include <string>
#include <unordered_set>
#include <vector>

namespace game {

// A set of skin names that remembers the order in which the names entered it.
class NameSet {
 public:
  bool Contains(const std::string& name) const { return index_.contains(name); }
  // False when the name was already there.
  bool Add(const std::string& name) {
    if (!index_.insert(name).second) return false;
    names_.push_back(name);
    return true;
  }
  void Clear() {
    index_.clear();
    names_.clear();
  }
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
  std::unordered_set<std::string> index_;
};

}  // namespace game
