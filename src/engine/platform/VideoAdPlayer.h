#pragma once
#include <functional>
#include <optional>
#include <string>

struct SDL_FRect;
struct SDL_Renderer;

namespace engine {

// The stand-in for a full-screen video ad: it plays for a few seconds of real time and then
// completes; closing it early counts as not watched. The app draws it over the frame and
// routes taps on its close button to Close.
class VideoAdPlayer {
 public:
  static constexpr float kRewardedSeconds = 3.f;
  static constexpr float kInterstitialSeconds = 2.f;

  struct Video {
    std::string placement;
    bool rewarded = false;
    float elapsed = 0;
    float duration = 0;
    std::function<void(bool watched)> onFinished;
  };

  bool playing() const { return video_.has_value(); }
  const std::optional<Video>& video() const { return video_; }
  // Fraction of the video played, 0 to 1.
  float progress() const;

  void Play(const std::string& placement, bool rewarded, std::function<void(bool)> onFinished);
  void Advance(float realSeconds);
  void Close();

  void Draw(SDL_Renderer* renderer, int width, int height) const;
  static SDL_FRect CloseButtonRect(int width, int height);
  static bool CloseButtonContains(float x, float y, int width, int height);

 private:
  void Finish(bool watched);
  std::optional<Video> video_;
};

}  // namespace engine
