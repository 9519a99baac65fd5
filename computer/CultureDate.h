#pragma once
// Dates and times as the simulated screens show them, in the game's languages (by language
// index: English, Russian, Ukrainian, Polish, Spanish; others read as English).

#include <ctime>
#include <string>

namespace kb {

// "H:mm": the hour without a leading zero.
std::string ShortTimeText(const std::tm& time);
// "dddd, dd MMMM" with its first letter in capitals; in Russian, Ukrainian and Polish the
// month takes the form used after a day number.
std::string LongDateText(const std::tm& time, int language);
// "dd.MM.yyyy".
std::string NumericDateText(const std::tm& time);
// "[dd/MM/yyyy]" and "[HH:mm:ss]", as a BIOS shows them.
std::string BiosDateText(const std::tm& time);
std::string BiosTimeText(const std::tm& time);

}  // namespace kb
