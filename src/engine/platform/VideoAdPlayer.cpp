/*
 * Runs one timed video at a time and paints it with plain SDL shapes. Play sets the video, Advance
 * adds real time until the duration is reached, and both that end and Close go through Finish,
 * which reports whether it was watched. The optional video is the whole state: while it is empty,
 * Advance, Close and Draw do nothing.
 */
#include "engine/platform/VideoAdPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace engine {

float VideoAdPlayer::progress() const {
  // The duration check keeps the division below from dividing by zero.
  if (!video_ || video_->duration <= 0) return 0;
  return std::clamp(video_->elapsed / video_->duration, 0.f, 1.f);
}

void VideoAdPlayer::Play(const std::string& placement, bool rewarded,
                         std::function<void(bool)> onFinished) {
  video_ = Video{placement, rewarded, 0, rewarded ? kRewardedSeconds : kInterstitialSeconds,
                 std::move(onFinished)};
}

void VideoAdPlayer::Advance(float realSeconds) {
  if (!video_) return;
  video_->elapsed += realSeconds;
  // The last step may overshoot the duration; the video ends in that same call.
  if (video_->elapsed >= video_->duration) Finish(true);
}

void VideoAdPlayer::Close() {
  if (video_) Finish(false);
}

void VideoAdPlayer::Finish(bool watched) {
  // The callback may start the next video, so the finished one is gone first.
  auto onFinished = std::move(video_->onFinished);
  // Resetting before the call also keeps a video started by the callback from being wiped when it
  // returns.
  video_.reset();
  if (onFinished) onFinished(watched);
}

SDL_FRect VideoAdPlayer::CloseButtonRect(int width, int height) {
  // Sized by the shorter side so it looks alike in portrait and landscape. On 1080 x 1920 the size
  // is 108 and the margin 43.2, which puts the left edge at 928.8 and the top at 43.2.
  float size = 0.1f * static_cast<float>(std::min(width, height));
  float margin = 0.4f * size;
  return SDL_FRect{static_cast<float>(width) - margin - size, margin, size, size};
}

bool VideoAdPlayer::CloseButtonContains(float x, float y, int width, int height) {
  // Tests the same rectangle that Draw paints, so the visible button and the tappable one cannot
  // drift apart.
  SDL_FRect r = CloseButtonRect(width, height);
  return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
}

void VideoAdPlayer::Draw(SDL_Renderer* renderer, int width, int height) const {
  if (!video_ || !renderer) return;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // Without blending the backdrop's alpha of 245 would be ignored and the game would not show
  // faintly through.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  SDL_SetRenderDrawColor(renderer, 12, 12, 18, 245);
  SDL_FRect backdrop{0, 0, w, h};
  SDL_RenderFillRectF(renderer, &backdrop);

  // A play symbol in the middle, tinted by kind: green for rewarded, blue for interstitial.
  const SDL_Color tint =
      video_->rewarded ? SDL_Color{90, 210, 120, 255} : SDL_Color{90, 150, 230, 255};
  const float s = 0.12f * std::min(w, h);
  const SDL_FPoint c{w * 0.5f, h * 0.45f};
  SDL_Vertex triangle[3] = {{{c.x - 0.6f * s, c.y - s}, tint, {0, 0}},
                            {{c.x - 0.6f * s, c.y + s}, tint, {0, 0}},
                            {{c.x + s, c.y}, tint, {0, 0}}};
  SDL_RenderGeometry(renderer, nullptr, triangle, 3, nullptr, 0);

  // Progress bar along the bottom.
  const float barHeight = 0.012f * h;
  SDL_SetRenderDrawColor(renderer, 60, 60, 70, 255);
  SDL_FRect track{0.1f * w, 0.85f * h, 0.8f * w, barHeight};
  SDL_RenderFillRectF(renderer, &track);
  SDL_SetRenderDrawColor(renderer, tint.r, tint.g, tint.b, 255);
  SDL_FRect fill{track.x, track.y, track.w * progress(), barHeight};
  SDL_RenderFillRectF(renderer, &fill);

  // Close button: a light square with a dark cross.
  SDL_FRect button = CloseButtonRect(width, height);
  SDL_SetRenderDrawColor(renderer, 230, 230, 235, 255);
  SDL_RenderFillRectF(renderer, &button);
  SDL_SetRenderDrawColor(renderer, 30, 30, 36, 255);
  const float inset = 0.25f * button.w;
  // Four passes, at -1.5, -0.5, 0.5 and 1.5 pixels, shift each diagonal sideways to make a stroke
  // thicker than one line.
  for (float d = -1.5f; d <= 1.5f; d += 1.f) {
    SDL_RenderDrawLineF(renderer, button.x + inset + d, button.y + inset,
                        button.x + button.w - inset + d, button.y + button.h - inset);
    SDL_RenderDrawLineF(renderer, button.x + button.w - inset + d, button.y + inset,
                        button.x + inset + d, button.y + button.h - inset);
  }
}

}  // namespace engine
