#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Multicast event: handlers are added and removed by the token Add returns. Raising while a
// handler adds or removes others is safe; removed handlers are not called.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::size_t;

  Token Add(Handler handler) {
    handlers_.push_back({++lastToken_, std::move(handler)});
    return lastToken_;
  }
  void Remove(Token token) {
    for (auto& entry : handlers_)
      if (entry.token == token) entry.token = 0;
    if (raising_ == 0) Compact();
  }
  void Clear() {
    for (auto& entry : handlers_) entry.token = 0;
    if (raising_ == 0) Compact();
  }
  bool HasHandlers() const {
    for (const auto& entry : handlers_)
      if (entry.token != 0) return true;
    return false;
  }
  void operator()(Args... args) {
    ++raising_;
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (handlers_[i].token == 0) continue;
      Handler handler = handlers_[i].handler;  // copy: the handler may remove itself
      handler(args...);
    }
    if (--raising_ == 0) Compact();
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  void Compact() {
    std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
  }
  std::vector<Entry> handlers_;
  Token lastToken_ = 0;
  int raising_ = 0;
};

}  // namespace engine
