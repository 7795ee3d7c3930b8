#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/VideoInputGate.h"

namespace engine {
namespace {

SDL_Event Event(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

struct Step {
  Uint32 type;
  bool videoPlaying;
  bool taken;
};

struct GateCase {
  const char* name;
  std::vector<Step> steps;
};

class VideoInputGateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(VideoInputGateTest, TakesWhatBelongsToTheVideo) {
  VideoInputGate gate;
  int i = 0;
  for (const Step& step : GetParam().steps) {
    EXPECT_EQ(gate.Takes(Event(step.type), step.videoPlaying), step.taken) << "step " << i;
    ++i;
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, VideoInputGateTest,
                         ::testing::Values(
                             // The press that closes the video (it stops playing on the down) keeps
                             // its move and release: the game once saw them and started the level.
                             GateCase{"CloseTapReachesNothingElse",
                                      {{SDL_MOUSEBUTTONDOWN, true, true},
                                       {SDL_MOUSEMOTION, false, true},
                                       {SDL_MOUSEBUTTONUP, false, true},
                                       {SDL_MOUSEBUTTONDOWN, false, false},
                                       {SDL_MOUSEBUTTONUP, false, false}}},
                             GateCase{"TouchesToo",
                                      {{SDL_FINGERDOWN, true, true},
                                       {SDL_FINGERMOTION, false, true},
                                       {SDL_FINGERUP, false, true},
                                       {SDL_FINGERDOWN, false, false}}},
                             GateCase{"EverythingWhilePlaying",
                                      {{SDL_KEYDOWN, true, true},
                                       {SDL_MOUSEMOTION, true, true},
                                       {SDL_KEYDOWN, false, false}}},
                             // A press begun before the video keeps reaching the game once it ends.
                             GateCase{"PressBegunOnTheGame",
                                      {{SDL_MOUSEBUTTONDOWN, false, false},
                                       {SDL_MOUSEBUTTONUP, true, true},
                                       {SDL_MOUSEBUTTONUP, false, false}}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
