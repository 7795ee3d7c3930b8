#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/ExpectNear.h"
#include "engine/tween/Tween.h"

namespace engine::tween::testing {

// Resets the process-wide tween manager around every test and records its warnings.
class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    previous_ = SetWarningHandler([this](const std::string& m) { warnings.push_back(m); });
  }
  void TearDown() override {
    Reset();
    SetWarningHandler(std::move(previous_));
  }
  // Runs frames of `dt` seconds (scaled and unscaled alike).
  static void Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) Update(dt, dt);
  }
  static void Step(float dt) { Update(dt, dt); }

  std::vector<std::string> warnings;

 private:
  WarningHandler previous_;
};

using engine::testing::ExpectNear;

}  // namespace engine::tween::testing
