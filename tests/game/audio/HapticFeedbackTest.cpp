/*
 * Drives the static HapticFeedback through a recording device and an in-memory preference store,
 * then checks which pulses arrived. The fixture installs both before a test and clears them
 * afterwards, so no test sees another's pulses or saved switch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/MemoryPreferenceStore.h"
#include "game/audio/RecordingHapticDevice.h"
#include "game/audio/HapticFeedback.h"
#include "game/services/PersistentData.h"

namespace game {
namespace {

using testing::RecordingHapticDevice;

class HapticFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PersistentData::SetStore(&store);
    HapticFeedback::SetDevice(&device);
  }
  // Both globals point at members of this fixture, so they are cleared before those members are
  // destroyed.
  void TearDown() override {
    HapticFeedback::SetDevice(nullptr);
    PersistentData::SetStore(nullptr);
  }
  engine::MemoryPreferenceStore store;
  RecordingHapticDevice device;
};

TEST_F(HapticFeedbackTest, SwitchOffMakesNoCallAtAll) {
  PersistentData::SaveHapticState(false);
  HapticFeedback::Emit(1, HapticFeedback::Place::Button);
  HapticFeedback::Emit(2);
  EXPECT_TRUE(device.pulses.empty());
  EXPECT_EQ(device.lookUps, 0);
}

TEST_F(HapticFeedbackTest, StrengthChoosesTheConstant) {
  struct Case {
    int strength, constant;
  };
  // Strengths of 0 and below give 3, while 1 and above give 1, so 7 behaves like 1.
  for (const Case c : {Case{-1, 3}, Case{0, 3}, Case{1, 1}, Case{2, 1}, Case{3, 1}, Case{7, 1}}) {
    device.pulses.clear();
    HapticFeedback::Emit(c.strength);
    ASSERT_EQ(device.pulses.size(), 1u) << "strength " << c.strength;
    EXPECT_EQ(device.pulses[0].constant, c.constant) << "strength " << c.strength;
    EXPECT_EQ(device.pulses[0].flags, 2) << "the system-wide setting is ignored";
  }
}

TEST_F(HapticFeedbackTest, ConstantsAreLookedUpOnceOnTheFirstPulse) {
  // The flag is static, so when the tests above ran in the same process, this relies on SetDevice
  // having cleared it.
  EXPECT_FALSE(HapticFeedback::initialized);
  HapticFeedback::Emit(1, HapticFeedback::Place::Crash);
  HapticFeedback::Emit(0);
  HapticFeedback::Emit(2);
  EXPECT_EQ(device.lookUps, 1);
  EXPECT_TRUE(HapticFeedback::initialized);
  EXPECT_EQ(device.pulses.size(), 3u);
}

}  // namespace
}  // namespace game
