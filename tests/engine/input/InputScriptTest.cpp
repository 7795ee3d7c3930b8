/*
 * Checks input scripts in two stages: parsing JSON into actions, with messages for malformed ones,
 * and playing them through a World's Input. The playback fixture steps the world in frames of 0.1
 * s and records each finger callback with its position and frame number. Tests then compare that
 * record with positions worked out by hand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

TEST(InputScriptTest, ParsesEveryKindOfAction) {
  std::string error;
  auto script = InputScript::Parse(nlohmann::json::parse(R"({"actions": [
      {"at": 0.5, "swipe": [[0.2, 0.6], [0.8, 0.6]]},
      {"at": 1, "swipe": [[-1, 1.5], [1, 1.5]], "space": "world", "duration": 0.1},
      {"at": 2, "tap": [10, 20], "space": "screen"},
      {"at": 3, "tap": "PlayButton"}]})"),
                                   error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->actions.size(), 4u);
  EXPECT_EQ(script->actions[0].kind, InputAction::Kind::Swipe);
  EXPECT_FLOAT_EQ(script->actions[0].duration, InputAction::kDefaultSwipeDuration);
  EXPECT_EQ(script->actions[1].space, InputAction::Space::World);
  EXPECT_EQ(script->actions[2].kind, InputAction::Kind::Tap);
  EXPECT_EQ(script->actions[3].object, "PlayButton");
  // The script lasts until its latest action ends; the closing tap at 3 s adds no time of its own.
  EXPECT_FLOAT_EQ(script->duration(), 3);
  // Written back out, an action reads the same.
  auto again = InputAction::Parse(script->actions[1].ToJson(), error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->to, Vector2(1, 1.5f));
  EXPECT_EQ(again->space, InputAction::Space::World);
}

TEST(InputScriptTest, MalformedActionsAreNamed) {
  struct Case {
    const char* json;
    const char* message;
  };
  // These cases pass a bare list, while the test above wraps it in an object under "actions"; both
  // forms are accepted. Action numbers in messages count from 0, so a good first action followed
  // by a bad one reports action 1.
  for (Case c : {Case{R"([{"swipe": [[0, 0], [1, 1]]}])", "action 0: 'at'"},
                 Case{R"([{"at": -1, "tap": [0, 0]}])", "action 0: 'at'"},
                 Case{R"([{"at": 0, "tap": [0, 0]}, {"at": 1}])", "action 1: an action is either"},
                 Case{R"([{"at": 0, "swipe": [[0, 0]]}])", "'swipe' must be two points"},
                 Case{R"([{"at": 0, "tap": [0, 0], "space": "moon"}])", "'space'"},
                 Case{R"([{"at": 0, "tap": [0, 0], "speed": 3}])", "unknown key 'speed'"},
                 Case{R"([{"at": 0, "tap": [0, 0], "duration": 1}])", "a tap has no 'duration'"},
                 Case{R"({"steps": []})", "\"actions\""}}) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(nlohmann::json::parse(c.json), error)) << c.json;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " -> " << error;
  }
}

// Holds a fresh World for each test and logs what its Input reports on a 100 by 200 screen.
class ScriptPlaybackTest : public ::testing::Test {
 protected:
  ScriptPlaybackTest() {
    // Time is static and outlives a test, so without the reset the recorded frame numbers would
    // carry on from the test before.
    Time::Reset();
    input.SetScreenSize(100, 200);
    input.onFingerDown.Add([this](const Finger& f) { Note("down", f); });
    input.onFingerHeld.Add([this](const Finger& f) { Note("held", f); });
    input.onFingerUp.Add([this](const Finger& f) { Note("up", f); });
  }
  void Note(const char* what, const Finger& f) {
    events.push_back({what, f.screenPosition, Time::frameCount});
  }
  void Play(const char* json) {
    std::string error;
    auto script = InputScript::Parse(nlohmann::json::parse(json), error);
    // ASSERT leaves only this helper; the calling test carries on without a script and fails on
    // its missing events.
    ASSERT_TRUE(script) << error;
    input.Play(*script);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.1f);
  }
  struct Seen {
    std::string what;
    Vector2 at;
    int frame;
  };
  World world;
  // Declared after world because members are initialized in order and this reference comes from
  // it.
  Input& input = world.service<Input>();
  std::vector<Seen> events;
};

TEST_F(ScriptPlaybackTest, ASwipeGoesDownMovesHoldsAndLifts) {
  Play(R"([{"at": 0.15, "swipe": [[0.1, 0.5], [0.9, 0.5]], "duration": 0.2}])");
  Frames(8);
  std::vector<std::string> kinds;
  for (const Seen& s : events) kinds.push_back(s.what);
  // Frame 2 gives both the down and the first held, frames 3 and 4 one held each, and the lift
  // follows a frame after the end point was reached.
  EXPECT_EQ(kinds, (std::vector<std::string>{"down", "held", "held", "held", "up"}));
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].frame, 2);  // the first frame at or after 0.15 s
  // Swipe points without a "space" are fractions of the screen: 0.1 * 100 = 10 and 0.5 * 200 =
  // 100.
  EXPECT_NEAR(events[0].at.x, 10, 1e-3f);
  EXPECT_NEAR(events[0].at.y, 100, 1e-3f);
  EXPECT_NEAR(events[2].at.x, 10 + 80 * 0.75f, 1e-2f);  // 0.15 s into 0.2 s at frame 3
  // At frame 4 the swipe is 0.25 s old, past its 0.2 s, so the position stops at the end point
  // instead of overshooting.
  EXPECT_NEAR(events[3].at.x, 90, 1e-3f);
  EXPECT_NEAR(events[4].at.x, 90, 1e-3f);
  EXPECT_TRUE(input.scriptFinished());
}

TEST_F(ScriptPlaybackTest, WorldPointsGoThroughTheCameraHookAndObjectsThroughTheInterface) {
  // Stands in for a camera: the world point (1, -2) becomes (50 + 10, 100 - 20) = (60, 80).
  input.worldToScreen = [](Vector3 p) -> std::optional<Vector2> {
    return Vector2{50 + p.x * 10, 100 + p.y * 10};
  };
  input.locateUIObject = [](const std::string& name) -> std::optional<Vector2> {
    if (name == "PlayButton") return Vector2{20, 180};
    return std::nullopt;
  };
  std::vector<std::string> logged;
  // The sink is global and writes to a local vector, so it is put back before the first ASSERT in
  // this test can return early.
  auto previous = Log::SetSink([&](LogLevel, const std::string& m) { logged.push_back(m); });
  Play(R"([{"at": 0, "tap": [1, -2], "space": "world"},
           {"at": 0.5, "tap": "PlayButton"},
           {"at": 0.5, "tap": "Missing"}])");
  Frames(10);
  Log::SetSink(previous);
  // Each tap that finds its place gives three events, so index 3 opens the second tap. The tap on
  // the missing object gives none, only one log line.
  ASSERT_EQ(events.size(), 6u);
  // Scripted fingers travel as SDL touches, in 0..1 of the screen: close, not exact.
  EXPECT_NEAR(events[0].at.x, 60, 1e-3f);
  EXPECT_NEAR(events[0].at.y, 80, 1e-3f);
  EXPECT_NEAR(events[3].at.x, 20, 1e-3f);
  EXPECT_NEAR(events[3].at.y, 180, 1e-3f);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("'Missing'"), std::string::npos);
  EXPECT_TRUE(input.scriptFinished());
}

}  // namespace
}  // namespace engine
