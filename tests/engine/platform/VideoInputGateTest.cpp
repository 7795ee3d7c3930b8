/*
 * Checks which input events a playing video keeps for itself and which go on to the game. One
 * suite feeds written-out sequences to Takes, telling the gate with each event whether a video is
 * playing. The other joins a gate to a real player through Handle and presses the close button by
 * mouse or by touch. The gate remembers earlier presses, so the order of events matters and each
 * test case starts with a fresh gate.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/VideoAdPlayer.h"
#include "engine/platform/VideoInputGate.h"

namespace engine {
namespace {

using Type = InputEvent::Type;

InputEvent Event(Type type) {
  InputEvent event;
  event.type = type;
  return event;
}

// The expected answer can depend on the steps before it: a MouseUp with no video playing is taken
// after a press that closed the video, but not after one that began on the game.
struct Step {
  Type type;
  bool videoPlaying;
  bool taken;
};

struct GateCase {
  // Becomes the suffix of the test's name, so it must be unique in the suite and hold only
  // letters, digits or underscores.
  const char* name;
  std::vector<Step> steps;
};

class VideoInputGateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(VideoInputGateTest, TakesWhatBelongsToTheVideo) {
  VideoInputGate gate;
  int i = 0;
  for (const Step& step : GetParam().steps) {
    // A mismatch doesn't stop the sequence, so one run shows every step that went wrong.
    EXPECT_EQ(gate.Takes(Event(step.type), step.videoPlaying), step.taken) << "step " << i;
    ++i;
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, VideoInputGateTest,
                         ::testing::Values(
                             // The press that closes the video (it stops playing on the down) keeps
                             // its move and release: the game once saw them and started the level.
                             GateCase{"CloseTapReachesNothingElse",
                                      {{Type::MouseDown, true, true},
                                       {Type::MouseMove, false, true},
                                       {Type::MouseUp, false, true},
                                       {Type::MouseDown, false, false},
                                       {Type::MouseUp, false, false}}},
                             GateCase{"TouchesToo",
                                      {{Type::TouchDown, true, true},
                                       {Type::TouchMove, false, true},
                                       {Type::TouchUp, false, true},
                                       {Type::TouchDown, false, false}}},
                             GateCase{"EverythingWhilePlaying",
                                      {{Type::KeyDown, true, true},
                                       {Type::MouseMove, true, true},
                                       {Type::KeyDown, false, false}}},
                             // A press begun before the video keeps reaching the game once it ends.
                             GateCase{"PressBegunOnTheGame",
                                      {{Type::MouseDown, false, false},
                                       {Type::MouseUp, true, true},
                                       {Type::MouseUp, false, false}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The overlay's whole path: the press on the close button closes the video, and neither its
// move nor its release reaches the game; the next press does.
struct CloseCase {
  const char* name;
  Type down, move, up;
  bool touch;
};

class VideoCloseTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(VideoCloseTest, ClosingPressIsTheVideosToTheEnd) {
  constexpr int kWidth = 540, kHeight = 1080;
  // Both offsets come from the width: 0.09 * 540 = 48.6, which puts the press at (491.4, 48.6),
  // near the top right corner.
  constexpr float kX = kWidth - 0.09f * kWidth, kY = 0.09f * kWidth;  // inside the close button
  // Stops here if the button's place or size changes, as a press that misses it would look like a
  // fault of the gate.
  ASSERT_TRUE(VideoAdPlayer::CloseButtonContains(kX, kY, kWidth, kHeight));
  VideoAdPlayer player;
  // Both start at the opposite of what is expected, so only the player's callback can make the
  // checks below pass.
  bool finished = false, watched = true;
  player.Play("interstitial", false, [&](bool w) {
    finished = true;
    watched = w;
  });
  VideoInputGate gate;
  const auto at = [&](Type type) {
    InputEvent event = Event(type);
    // Touches carry fractions of the screen, here 0.91 and 0.045, while the mouse carries whole
    // pixels, cut down to (491, 48).
    if (GetParam().touch) {
      event.touchX = kX / kWidth;
      event.touchY = kY / kHeight;
    } else {
      event.x = static_cast<int>(kX);
      event.y = static_cast<int>(kY);
      event.leftButton = true;
    }
    return event;
  };
  // The video must close during this very call: the player is no longer playing when the move and
  // release arrive, so only the gate's memory of the press can claim them.
  EXPECT_TRUE(gate.Handle(at(GetParam().down), player, kWidth, kHeight));
  EXPECT_FALSE(player.playing());
  EXPECT_TRUE(finished);
  EXPECT_FALSE(watched);
  EXPECT_TRUE(gate.Handle(at(GetParam().move), player, kWidth, kHeight));
  EXPECT_TRUE(gate.Handle(at(GetParam().up), player, kWidth, kHeight));
  // The same press on the same spot, now with no video and the first press released, belongs to
  // the game.
  EXPECT_FALSE(gate.Handle(at(GetParam().down), player, kWidth, kHeight));
  EXPECT_FALSE(gate.Handle(at(GetParam().up), player, kWidth, kHeight));
}

INSTANTIATE_TEST_SUITE_P(Pointers, VideoCloseTest,
                         ::testing::Values(CloseCase{"Mouse", Type::MouseDown, Type::MouseMove,
                                                     Type::MouseUp, false},
                                           CloseCase{"Touch", Type::TouchDown, Type::TouchMove,
                                                     Type::TouchUp, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
