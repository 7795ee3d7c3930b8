/*
 * Checks that a recorded session survives the way to JSON text and back, and that damaged data is
 * refused with a message naming the problem. The tests share one sample of five frames and five
 * entries. Each broken case damages a single field of its valid JSON, so the expected complaint
 * belongs to that field. The action numbers in those cases are positions in the sample's entry
 * list, so reordering the entries means renumbering the cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/SessionRecording.h"

namespace engine {
namespace {

SessionRecording Sample() {
  SessionRecording r;
  r.width = 540;
  r.height = 1080;
  r.headless = false;
  r.clockMicros = 1798247602123456;
  // Above the signed 64 bit range and too long for a double to hold exactly, so a detour through
  // either type would change it.
  r.seed = 0xfedcba9876543210u;
  r.lang = "de";
  r.ads = "ready-after:2";
  r.remoteTimestamp = 1766700000;
  // Measured frame times keep every bit; equal neighbours share a run.
  r.frameTimes = {1.f / 60, 1.f / 60, 0.0171234567f, 1.f / 60, 0.25f};
  SessionRecording::Entry press;
  press.frame = 2;
  press.input.type = InputEvent::Type::MouseDown;
  press.input.x = 120;
  press.input.y = 900;
  press.input.leftButton = true;
  // Required for a press: the case that erases it is refused.
  press.over = "PlayButton";
  SessionRecording::Entry touch;
  touch.frame = 3;
  touch.input.type = InputEvent::Type::TouchMove;
  touch.input.touchDevice = 0x5C1D;
  touch.input.finger = 2;
  touch.input.touchX = 0.123456789f;
  touch.input.touchY = 0.987654321f;
  SessionRecording::Entry key;
  // The same frame as the touch before it. Frame numbers may repeat along the list but must not go
  // down.
  key.frame = 3;
  key.input.type = InputEvent::Type::KeyDown;
  key.input.key = 'z';
  SessionRecording::Entry gated;
  gated.frame = 4;
  gated.kind = SessionRecording::Entry::Kind::Gated;
  gated.input.type = InputEvent::Type::TouchDown;
  gated.input.touchX = 0.9f;
  gated.input.touchY = 0.05f;
  SessionRecording::Entry focus;
  // With five frame times, 5 is the last frame number that reading accepts.
  focus.frame = 5;
  focus.kind = SessionRecording::Entry::Kind::Focus;
  r.entries = {press, touch, key, gated, focus};
  return r;
}

TEST(SessionRecording, ReadsBackExactlyWhatItWrote) {
  const SessionRecording r = Sample();
  const nlohmann::ordered_json written = r.ToJson();
  // Only neighbours are joined. The five times become 1/60 twice, 0.0171234567 once, 1/60 once and
  // 0.25 once, which makes four runs.
  EXPECT_EQ(written["recording"]["frameTimes"].size(), 4u) << "the two first frames share a run";
  std::string error;
  // Through text, as the file holds it.
  std::optional<SessionRecording> read =
      SessionRecording::FromJson(nlohmann::json::parse(written.dump()), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->width, 540);
  EXPECT_EQ(read->height, 1080);
  EXPECT_FALSE(read->headless);
  EXPECT_EQ(read->clockMicros, r.clockMicros);
  EXPECT_EQ(read->seed, r.seed);
  EXPECT_EQ(read->lang, "de");
  EXPECT_EQ(read->ads, "ready-after:2");
  EXPECT_EQ(read->remoteTimestamp, r.remoteTimestamp);
  // Compared for equality, not nearness, so the floats must be written with enough digits to read
  // back as the same value.
  EXPECT_EQ(read->frameTimes, r.frameTimes);
  // Stops the test on a mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(read->entries.size(), r.entries.size());
  for (size_t i = 0; i < r.entries.size(); ++i) {
    const auto& a = r.entries[i];
    const auto& b = read->entries[i];
    EXPECT_EQ(b.frame, a.frame) << i;
    EXPECT_EQ(b.kind, a.kind) << i;
    EXPECT_EQ(b.input.type, a.input.type) << i;
    EXPECT_EQ(b.input.x, a.input.x) << i;
    EXPECT_EQ(b.input.y, a.input.y) << i;
    EXPECT_EQ(b.input.leftButton, a.input.leftButton) << i;
    EXPECT_EQ(b.input.touchDevice, a.input.touchDevice) << i;
    EXPECT_EQ(b.input.finger, a.input.finger) << i;
    EXPECT_EQ(b.input.touchX, a.input.touchX) << i;
    EXPECT_EQ(b.input.touchY, a.input.touchY) << i;
    EXPECT_EQ(b.input.key, a.input.key) << i;
    EXPECT_EQ(b.focus, a.focus) << i;
    EXPECT_EQ(b.over, a.over) << i;
  }
}

TEST(SessionRecording, BrokenRecordingsNameTheirProblem) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> breakIt;
    const char* problem;
  };
  // The count of 9 frames is refused because the runs cover 2 + 1 + 1 + 1 = 5. In the order case,
  // the last entry moves to frame 1 although the one before it is at frame 4.
  const std::vector<Case> cases = {
      {"plain script", [](nlohmann::json& j) { j.erase("recording"); }, "no \"recording\" header"},
      {"version", [](nlohmann::json& j) { j["recording"]["version"] = 2; }, "recording version 2"},
      {"size", [](nlohmann::json& j) { j["recording"]["size"] = {540}; }, "'size'"},
      {"seed", [](nlohmann::json& j) { j["recording"]["seed"] = "x"; }, "'seed'"},
      {"frame count", [](nlohmann::json& j) { j["recording"]["frames"] = 9; }, "add up to 5"},
      {"run",
       [](nlohmann::json& j) {
         j["recording"]["frameTimes"][0] = {0.1, 0};
       },
       "'frameTimes' must be runs"},
      {"event", [](nlohmann::json& j) { j["actions"][1]["event"] = "Wave"; },
       "action 1: unknown event 'Wave'"},
      {"press without over", [](nlohmann::json& j) { j["actions"][0].erase("over"); },
       "action 0: 'over'"},
      {"order", [](nlohmann::json& j) { j["actions"][4]["frame"] = 1; }, "action 4: frame 1"},
      {"past the end", [](nlohmann::json& j) { j["actions"][4]["frame"] = 6; },
       "action 4: frame 6"},
  };
  for (const Case& c : cases) {
    // Going through text turns the ordered JSON into the plain type that breakIt takes, and gives
    // each case an undamaged copy to start from.
    nlohmann::json data = nlohmann::json::parse(Sample().ToJson().dump());
    c.breakIt(data);
    std::string error;
    EXPECT_FALSE(SessionRecording::FromJson(data, error)) << c.what;
    EXPECT_NE(error.find(c.problem), std::string::npos) << c.what << ": " << error;
  }
}

TEST(SessionRecording, AnEventOfAFrameThatNeverRanIsLeftOut) {
  SessionRecording r = Sample();
  SessionRecording::Entry late;
  // One past the last accepted frame. Reading would refuse such an entry, so the writer has to
  // drop it for the read below to succeed.
  late.frame = 6;
  late.kind = SessionRecording::Entry::Kind::Focus;
  r.entries.push_back(late);
  std::string error;
  std::optional<SessionRecording> read =
      SessionRecording::FromJson(nlohmann::json::parse(r.ToJson().dump()), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->entries.size(), r.entries.size() - 1);
}

}  // namespace
}  // namespace engine
