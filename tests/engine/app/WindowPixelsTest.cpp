/*
 * Checks the conversion of SDL mouse events, in place, from window units to output pixels with one
 * scale for each axis.
 */
#include <gtest/gtest.h>

#include "engine/app/WindowPixels.h"

namespace engine {
namespace {

TEST(WindowPixels, MousePositionsAreScaledToOutputPixelsAndOtherEventsPassUnchanged) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 101;
  motion.motion.y = 40;
  motion.motion.xrel = -3;
  motion.motion.yrel = 5;
  MouseEventToPixels(motion, 2, 1.5f);
  EXPECT_EQ(motion.motion.x, 202);
  EXPECT_EQ(motion.motion.y, 60);
  EXPECT_EQ(motion.motion.xrel, -6);
  // 5 * 1.5 = 7.5 comes out as 8, so movement is rounded, not cut off.
  EXPECT_EQ(motion.motion.yrel, 8);

  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event button{};
    button.type = type;
    button.button.x = 270;
    button.button.y = 795;
    MouseEventToPixels(button, 2, 2);
    EXPECT_EQ(button.button.x, 540) << type;
    EXPECT_EQ(button.button.y, 1590) << type;
  }

  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  touch.tfinger.x = 0.25f;
  MouseEventToPixels(touch, 2, 2);
  // A touch position is a share of the window, so scaling it would be wrong.
  EXPECT_FLOAT_EQ(touch.tfinger.x, 0.25f);
}

}  // namespace
}  // namespace engine
