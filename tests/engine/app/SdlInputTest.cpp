/*
 * Checks how SDL events become the engine's InputEvent, with an empty result for those it drops.
 * Mouse positions are multiplied by one scale for each axis, while touch positions are shares of
 * the window and stay as they are.
 */
#include <gtest/gtest.h>

#include "engine/app/SdlInput.h"

namespace engine {
namespace {

TEST(SdlInput, MousePositionsAreScaledToOutputPixelsAndTouchesKeepTheirShares) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 101;
  motion.motion.y = 40;
  // Unequal scales would reveal swapped axes: 101 * 2 = 202 and 40 * 1.5 = 60.
  auto moved = ToInputEvent(motion, 2, 1.5f);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->type, InputEvent::Type::MouseMove);
  EXPECT_EQ(moved->x, 202);
  EXPECT_EQ(moved->y, 60);

  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event button{};
    button.type = type;
    button.button.x = 270;
    button.button.y = 795;
    button.button.button = SDL_BUTTON_LEFT;
    auto pressed = ToInputEvent(button, 2, 2);
    ASSERT_TRUE(pressed) << type;
    EXPECT_EQ(pressed->x, 540) << type;
    EXPECT_EQ(pressed->y, 1590) << type;
    EXPECT_TRUE(pressed->leftButton) << type;
  }

  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  touch.tfinger.x = 0.25f;
  auto touched = ToInputEvent(touch, 2, 2);
  ASSERT_TRUE(touched);
  EXPECT_EQ(touched->type, InputEvent::Type::TouchDown);
  EXPECT_FLOAT_EQ(touched->touchX, 0.25f);
}

TEST(SdlInput, EchoesAndOtherEventsAreDropped) {
  // SDL can repeat a touch as a mouse event and the other way round, marking the copy with these
  // ids. Taking both would count one press twice.
  SDL_Event echoedMouse{};
  echoedMouse.type = SDL_MOUSEBUTTONDOWN;
  echoedMouse.button.which = SDL_TOUCH_MOUSEID;
  SDL_Event echoedTouch{};
  echoedTouch.type = SDL_FINGERDOWN;
  echoedTouch.tfinger.touchId = SDL_MOUSE_TOUCHID;
  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  for (const SDL_Event& e : {echoedMouse, echoedTouch, window}) EXPECT_FALSE(ToInputEvent(e));
}

}  // namespace
}  // namespace engine
