/*
 * Answers with the function a test has put in when one is set, and otherwise with the system clock
 * through localtime_r.
 */
#include "engine/device/LocalClock.h"

namespace kb {

namespace {
std::function<std::tm()>& Override() {
  static std::function<std::tm()> clock;
  return clock;
}
}  // namespace

std::tm LocalClock::Now() {
  if (Override()) return Override()();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

void LocalClock::Use(std::function<std::tm()> clock) { Override() = std::move(clock); }

}  // namespace kb
