#pragma once
// The device's local date and time, as clocks on simulated screens show it. Tests put in a
// fixed time.

#include <ctime>
#include <functional>

namespace kb {

struct LocalClock {
  // The current local time, broken down.
  static std::tm Now();
  // Empty restores the system clock.
  static void Use(std::function<std::tm()> clock);
};

}  // namespace kb
