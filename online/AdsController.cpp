/*
 * Keeps the advert interval within its limits and counts how many have passed. The count starts
 * with the component and runs in an endless sequence, while SetAdDelay may change the interval at
 * any time.
 */
#include "online/AdsController.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(AdsController);

namespace {
constexpr double kFirstWaitSeconds = 15;
}

void AdsController::Fields(FieldVisitor& v) {
  v.Field("DebugMode", DebugMode);
  v.Field("debugAdDelay", debugAdDelay);
  v.Field("CurrentAdDelay", CurrentAdDelay);
}

void AdsController::OnCreate() { instance = this; }

void AdsController::OnStart() { StartSequence(CountIntervals()); }

void AdsController::SetAdDelay(int seconds) {
  const int clamped = std::clamp(seconds, kMinAdDelay, kMaxAdDelay);
  if (clamped != seconds)
    Log::Warning("AdsController: an advert interval of " + std::to_string(seconds) + " s is out of range; using " +
                 std::to_string(clamped) + " s");
  CurrentAdDelay = clamped;
}

Sequence AdsController::CountIntervals() {
  co_await WaitRealSeconds(kFirstWaitSeconds);
  for (;;) {
    // The interval is read anew each round, so a change takes effect after the wait under way. The
    // floor of one second keeps a debug delay of zero from looping without a pause. At 300 s the
    // first count comes 315 s after the start.
    co_await WaitRealSeconds(std::max(1, Interval()));
    ++intervals_;
  }
}

}  // namespace kb
