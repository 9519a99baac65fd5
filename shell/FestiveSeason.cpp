/*
 * Reads the local clock and tests its date against two fixed spans.
 */
#include "shell/FestiveSeason.h"

#include <ctime>

namespace kb {

bool IsFestive(int month, int day) {
  return (month == 12 && day >= 15 && day <= 30) || (month == 1 && day >= 1 && day <= 6);
}

bool IsFestiveToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon counts from 0, so December's 11 is passed as 12.
  return IsFestive(local.tm_mon + 1, local.tm_mday);
}

}  // namespace kb
