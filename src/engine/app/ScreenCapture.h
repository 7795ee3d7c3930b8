#pragma once
#include <optional>
#include <string>

namespace engine {

class World;

// Pictures of the screen asked for by game code, as a world service: the app takes a pending
// capture when the frame is presented.
class ScreenCapture {
 public:
  struct Request {
    std::string path;
    int superSize = 1;  // the picture is this many times the screen's size
  };

  explicit ScreenCapture(World&) {}

  // Where the app keeps its files (the data folder); empty where the run has none.
  std::string folder;

  // Captures the frame being drawn into `path`; a later request in the same frame replaces it.
  void Capture(std::string path, int superSize);
  bool pending() const { return request_.has_value(); }
  std::optional<Request> Take();

 private:
  std::optional<Request> request_;
};

}  // namespace engine
