/*
 * Formats a std::tm as text for the simulated screens, without using the system locale. The
 * weekday and month names come from tables indexed first by language and then by the fields of
 * std::tm; LongDateText combines them and capitalizes the first letter. The other formats are
 * purely numeric and share TwoDigits for padding.
 */
#include "computer/CultureDate.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "engine/ui/Utf8.h"

namespace kb {

namespace {

using Names7 = std::array<std::string_view, 7>;
using Names12 = std::array<std::string_view, 12>;

// Rows follow the language index. Each row starts with Sunday because tm_wday counts from Sunday
// as 0.
constexpr std::array<Names7, 5> kWeekdays = {{
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"воскресенье", "понедельник", "вторник", "среда", "четверг", "пятница", "суббота"},
    {"неділя", "понеділок", "вівторок", "середа", "четвер", "п’ятниця", "субота"},
    {"niedziela", "poniedziałek", "wtorek", "środa", "czwartek", "piątek", "sobota"},
    {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"},
}};

// Russian, Ukrainian and Polish in the genitive, as after a day number.
constexpr std::array<Names12, 5> kMonths = {{
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
     "December"},
    {"января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа", "сентября", "октября", "ноября",
     "декабря"},
    {"січня", "лютого", "березня", "квітня", "травня", "червня", "липня", "серпня", "вересня", "жовтня", "листопада",
     "грудня"},
    {"stycznia", "lutego", "marca", "kwietnia", "maja", "czerwca", "lipca", "sierpnia", "września", "października",
     "listopada", "grudnia"},
    {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre", "noviembre",
     "diciembre"},
}};

// Capitals of the small letters these names begin with.
char32_t Capital(char32_t c) {
  // In both ranges a capital lies 0x20 below its small letter: U+0441 becomes U+0421. Letters
  // outside them need the cases below, such as the first one of "środa"; English names are already
  // capitalized and come back unchanged.
  if ((c >= U'a' && c <= U'z') || (c >= U'а' && c <= U'я')) return c - 0x20;
  switch (c) {
    case U'є': return U'Є';
    case U'і': return U'І';
    case U'ї': return U'Ї';
    case U'ґ': return U'Ґ';
    case U'ś': return U'Ś';
    case U'ż': return U'Ż';
    case U'ł': return U'Ł';
    default: return c;
  }
}

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

template <std::size_t N>
std::string_view Pick(const std::array<std::string_view, N>& names, int index) {
  // The remainder keeps an index beyond the table from reading past its end: weekday 7 gives
  // Sunday again.
  return names[static_cast<std::size_t>(index) % N];
}

std::size_t Language(int language) { return language >= 0 && language < 5 ? static_cast<std::size_t>(language) : 0; }

}  // namespace

std::string ShortTimeText(const std::tm& time) { return std::to_string(time.tm_hour) + ":" + TwoDigits(time.tm_min); }

std::string LongDateText(const std::tm& time, int language) {
  const std::size_t l = Language(language);
  // Decoded to whole characters because a Cyrillic letter or "ś" takes two bytes in UTF-8, so
  // changing the first byte alone would break it. Weekday 3, day 5, month 2 in Polish gives
  // "środa, 05 marca", then "Środa, 05 marca".
  std::u32string text = DecodeUtf8(std::string(Pick(kWeekdays[l], time.tm_wday)) + ", " + TwoDigits(time.tm_mday) +
                                   " " + std::string(Pick(kMonths[l], time.tm_mon)));
  if (!text.empty()) text[0] = Capital(text[0]);
  return EncodeUtf8(text);
}

std::string NumericDateText(const std::tm& time) {
  // tm_mon counts from 0 and tm_year from 1900: day 5, month 2, year 124 gives "05.03.2024".
  return TwoDigits(time.tm_mday) + "." + TwoDigits(time.tm_mon + 1) + "." + std::to_string(time.tm_year + 1900);
}

std::string BiosDateText(const std::tm& time) {
  return "[" + TwoDigits(time.tm_mday) + "/" + TwoDigits(time.tm_mon + 1) + "/" + std::to_string(time.tm_year + 1900) +
         "]";
}

std::string BiosTimeText(const std::tm& time) {
  // The hour is padded here, unlike in ShortTimeText: five past nine is "[09:05:00]" here and
  // "9:05" there.
  return "[" + TwoDigits(time.tm_hour) + ":" + TwoDigits(time.tm_min) + ":" + TwoDigits(time.tm_sec) + "]";
}

}  // namespace kb
