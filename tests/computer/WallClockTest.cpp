// The wall clock's hands: a tick each real second whatever the game's time scale, and the
// day rolling over at midnight.

#include "computer/WallClock.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/device/LocalClock.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"

namespace kb {
namespace {

// Steps a clock frame by frame from a fixed local time of 23:59:59 and checks its counters and
// hand angles past midnight. SetUp leaves the clock's object inactive, so the test starts it by
// activating it, then alternates Run with reading the hands through Angle.
class WallClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetPrefs(&prefs);
    std::tm late{};
    late.tm_hour = 23, late.tm_min = 59, late.tm_sec = 59;
    LocalClock::Use([late] { return late; });
    face = world.CreateObject("Clock");
    // Inactive before the clock is added, so its hands are linked before it can start.
    face->SetActive(false);
    clock = face->AddComponent<WallClock>();
    for (Ref<GameObject>* hand : {&clock->HourseArrow, &clock->MinuteArrow, &clock->SecondArrow})
      *hand = world.CreateObject("Hand", face);
  }
  void TearDown() override { LocalClock::Use({}); }
  // About the vertical axis, from 0 to 360.
  float Angle(const Ref<GameObject>& hand) const {
    const float y = std::fmod(hand->LocalEulerAngles().y + 360.0f, 360.0f);
    // Rounding can leave a hand just short of a full turn: 359.998 counts as 0.
    return y > 359.995f ? 0 : y;
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Frame(1.0 / 60);
  }

  MemoryPreferenceStore prefs;
  World world;
  GameObject* face = nullptr;
  WallClock* clock = nullptr;
};

TEST_F(WallClockTest, TheHandsTickOnceARealSecondAndMidnightGivesHourZero) {
  face->SetActive(true);
  world.GetTime().SetTimeScale(0);  // paused: the clock keeps going
  Run(0.9);
  EXPECT_EQ(clock->SecondRightNow, 59) << "the first tick comes one second after the start";
  Run(0.2);
  // 59 seconds at 6 degrees each; hour 23 stands at 11 on the dial, 11 * 30 = 330.
  EXPECT_NEAR(Angle(clock->SecondArrow), 354, 0.01);
  EXPECT_NEAR(Angle(clock->HourseArrow), 330, 0.01);
  Run(1);
  EXPECT_EQ(clock->HourseRightNow, 0);
  EXPECT_EQ(clock->MinuteRightNow, 0);
  EXPECT_NEAR(Angle(clock->SecondArrow), 0, 0.01);
  EXPECT_NEAR(Angle(clock->HourseArrow), 0, 0.01);
  face->SetActive(false);
  Run(3);
  // The counter runs one ahead of the hand, which the second tick put at 0.
  EXPECT_EQ(clock->SecondRightNow, 1) << "an inactive clock does not tick";
}

}  // namespace
}  // namespace kb
