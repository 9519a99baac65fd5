#pragma once
// The festive decoration of the loading screens: from 15 to 30 December and from 1 to 6
// January, by the device's local date.

namespace kb {

bool IsFestive(int month, int day);  // month 1 to 12
bool IsFestiveToday();

}  // namespace kb
