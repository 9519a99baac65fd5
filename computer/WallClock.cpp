/*
 * Runs a clock on its own hour, minute and second counters, read from the local clock on enabling
 * and then advanced by a sequence until disabling.
 */
#include "computer/WallClock.h"

#include "engine/device/LocalClock.h"
#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(WallClock);

namespace {
constexpr std::string_view kTicking = "Ticking";

void Turn(GameObject* hand, float degrees) {
  if (hand) hand->SetLocalEulerAngles({0, degrees, 0});
}
}  // namespace

void WallClock::Fields(FieldVisitor& v) {
  v.Field("speedHack", speedHack);
  v.Field("HourseArrow", HourseArrow);
  v.Field("MinuteArrow", MinuteArrow);
  v.Field("SecondArrow", SecondArrow);
}

void WallClock::OnEnable() {
  const std::tm now = LocalClock::Now();
  SecondRightNow = now.tm_sec;
  MinuteRightNow = now.tm_min;
  HourseRightNow = now.tm_hour;
  // Stopping first keeps a single sequence; two would advance the seconds at double speed.
  StopSequence(kTicking);
  StartSequence(Ticking(), std::string(kTicking));
}

void WallClock::OnDisable() { StopSequence(kTicking); }

Sequence WallClock::Ticking() {
  for (;;) {
    if (speedHack) co_await NextFrame();
    else co_await WaitRealSeconds(1);
    Tick();
  }
}

void WallClock::Tick() {
  // Carries come before the hands turn, so 23:59:60 is shown as 00:00:00.
  if (SecondRightNow >= 60) {
    SecondRightNow = 0;
    ++MinuteRightNow;
  }
  if (MinuteRightNow >= 60) {
    MinuteRightNow = 0;
    ++HourseRightNow;
  }
  if (HourseRightNow >= 24) HourseRightNow = 0;
  Turn(SecondArrow.Get(), static_cast<float>(SecondRightNow) * 6);
  Turn(MinuteArrow.Get(), static_cast<float>(MinuteRightNow) * 6);
  // Hour 15 gives 450 degrees, a full turn plus 90, the same position as hour 3.
  Turn(HourseArrow.Get(), static_cast<float>(HourseRightNow) * 30);
  ++SecondRightNow;
}

}  // namespace kb
