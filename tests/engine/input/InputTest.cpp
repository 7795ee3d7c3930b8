/*
 * Feeds hand-made SDL events through the app's conversion into a World's Input, runs a frame and
 * compares the callbacks with expected text. The fixture turns finger and pointer callbacks into
 * one ordered log, so a test checks their order as well as their content. The usual pattern is
 * events, Frame, then Take, which empties the log for the next step. Key state is queried directly
 * instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/SdlInput.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// The screen is 100 by 200 with y counted from the bottom in the log, while SDL counts from the
// top: an SDL y of 150 is logged as 50.
class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    Time::Reset();
    input.SetScreenSize(100, 200);
    input.onFingerDown.Add([this](const Finger& f) { Record("down", f); });
    input.onFingerHeld.Add([this](const Finger& f) { Record("held", f); });
    input.onFingerUp.Add([this](const Finger& f) { Record("up", f); });
    input.onPointerDown.Add(
        [this](Vector2, int id) { log.push_back("pointer-down " + std::to_string(id)); });
    input.onPointerUp.Add(
        [this](Vector2, int id) { log.push_back("pointer-up " + std::to_string(id)); });
  }
  void Record(const char* what, const Finger& f) {
    // The cast cuts off fractions, which keeps the expected strings short and free of float noise.
    log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(f.screenPosition.x)) +
                  "," + std::to_string(static_cast<int>(f.screenPosition.y)));
  }
  // Through the app's conversion, so SDL's echoes of touches and mice are dropped as in a run.
  void Send(const SDL_Event& e) {
    if (auto event = ToInputEvent(e)) input.HandleEvent(*event);
  }
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // Motion and button data are different members of the SDL_Event union, so the one that matches
    // the type has to be filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = which;
    }
    Send(e);
  }
  void Touch(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // An ordinary device id; it must differ from SDL_MOUSE_TOUCHID, which marks touches that SDL
    // makes up from the mouse.
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    // SDL gives touch positions as fractions of the window, 0 to 1, with y from the top.
    e.tfinger.x = x;
    e.tfinger.y = y;
    Send(e);
  }
  void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    Send(e);
  }
  void Frame() { world.Frame(1.f / 60.f); }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    // The swap leaves log empty, so each call returns only what happened since the last one.
    out.swap(log);
    return out;
  }
  using Log = std::vector<std::string>;

  World world;
  Input& input = world.service<Input>();
  std::vector<std::string> log;
};

TEST_F(InputTest, MouseGivesDownHeldEveryFrameAndUp) {
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 150);  // SDL counts y from the top
  Frame();
  // Held already comes in the frame of the press, after down.
  EXPECT_EQ(Take(), (Log{"pointer-down 0", "down 10,50", "held 10,50"}));
  Frame();
  EXPECT_EQ(Take(), (Log{"held 10,50"}));
  Mouse(SDL_MOUSEMOTION, 30, 100);
  Frame();
  EXPECT_EQ(Take(), (Log{"held 30,100"}));
  EXPECT_EQ(input.pointerPosition(), Vector2(30, 100));
  Mouse(SDL_MOUSEBUTTONUP, 40, 100);
  Frame();
  // The frame of the release reports up at the new position and no held.
  EXPECT_EQ(Take(), (Log{"pointer-up 0", "up 40,100"}));
  Frame();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, AClickWithinOneFrameIsDownThenUp) {
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  Mouse(SDL_MOUSEBUTTONUP, 10, 10);
  Frame();
  // Both events arrive before the frame, and neither is lost; as the finger is already up again,
  // no held follows.
  EXPECT_EQ(Take(), (Log{"pointer-down 0", "down 10,190", "pointer-up 0", "up 10,190"}));
}

TEST_F(InputTest, TouchesAreScaledToTheScreenAndEchoedMouseEventsIgnored) {
  Touch(SDL_FINGERDOWN, 5, 0.25f, 0.25f);
  // The echo sits at the touch's own point, 0.25 * 100 = 25 and 0.25 * 200 = 50. If it got
  // through, it would add a second press to the log.
  Mouse(SDL_MOUSEBUTTONDOWN, 25, 50, SDL_TOUCH_MOUSEID);
  Frame();
  EXPECT_EQ(Take(), (Log{"pointer-down 0", "down 25,150", "held 25,150"}));
  EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(InputTest, MultiTouchCanBeSwitchedOff) {
  Touch(SDL_FINGERDOWN, 1, 0.1f, 0.5f);
  Touch(SDL_FINGERDOWN, 2, 0.9f, 0.5f);
  Frame();
  EXPECT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.fingers()[1].index, 1);
  Touch(SDL_FINGERUP, 1, 0.1f, 0.5f);
  Touch(SDL_FINGERUP, 2, 0.9f, 0.5f);
  Frame();
  // Throws away the two-finger events so the next check sees only what follows the switch.
  Take();

  input.setMultiTouchEnabled(false);
  Touch(SDL_FINGERDOWN, 1, 0.1f, 0.5f);
  Touch(SDL_FINGERDOWN, 2, 0.9f, 0.5f);
  // A refused finger must stay refused: its later motion and lift must not move or end the first
  // finger.
  Touch(SDL_FINGERMOTION, 2, 0.8f, 0.5f);
  Touch(SDL_FINGERUP, 2, 0.8f, 0.5f);
  Frame();
  EXPECT_EQ(Take(), (Log{"pointer-down 0", "down 10,100", "held 10,100"}));
  EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(InputTest, FingersThatStartOverTheInterfaceAreNotGameplay) {
  // With y from the bottom this is the top quarter. The touch at 0.1 lands at y = 180, inside it.
  input.isOverInteractableUI = [](Vector2 p) { return p.y > 150; };
  Touch(SDL_FINGERDOWN, 1, 0.5f, 0.1f);  // near the top
  Frame();
  Touch(SDL_FINGERMOTION, 1, 0.5f, 0.9f);  // dragged down over the level
  Frame();
  Touch(SDL_FINGERUP, 1, 0.5f, 0.9f);
  Frame();
  // Where the finger started decides for its whole life, so dragging it to y = 20 brings no finger
  // events. The pointer callbacks still fire.
  EXPECT_EQ(Take(), (Log{"pointer-down 0", "pointer-up 0"}));
  Touch(SDL_FINGERDOWN, 2, 0.5f, 0.9f);
  Frame();
  // A new finger that starts below the interface counts as gameplay. Its pointer id is 0 again
  // although SDL calls it 2.
  EXPECT_EQ(Take(), (Log{"pointer-down 0", "down 50,20", "held 50,20"}));
}

TEST_F(InputTest, KeysArePressedForOneFrameAndHeldUntilReleased) {
  Key(SDL_KEYDOWN, SDLK_s);
  Frame();
  EXPECT_TRUE(input.GetKeyDown(SDLK_s));
  EXPECT_TRUE(input.GetKey(SDLK_s));
  Key(SDL_KEYDOWN, SDLK_s, true);  // auto-repeat
  Frame();
  // A repeat is not a new press, so only the held state remains.
  EXPECT_FALSE(input.GetKeyDown(SDLK_s));
  EXPECT_TRUE(input.GetKey(SDLK_s));
  Key(SDL_KEYUP, SDLK_s);
  Frame();
  EXPECT_TRUE(input.GetKeyUp(SDLK_s));
  EXPECT_FALSE(input.GetKey(SDLK_s));
  // Even with no new event, the next frame must clear the released state.
  Frame();
  EXPECT_FALSE(input.GetKeyUp(SDLK_s));
}

}  // namespace
}  // namespace engine
