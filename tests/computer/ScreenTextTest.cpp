// What the simulated screens print: dates and times in each language, and user names made
// fit to keep and show.

#include <gtest/gtest.h>

#include "computer/CultureDate.h"
#include "computer/UserName.h"

namespace kb {
namespace {

// Wednesday 6 May 2026, 09:05:07.
std::tm Morning() {
  std::tm t{};
  t.tm_year = 126, t.tm_mon = 4, t.tm_mday = 6, t.tm_wday = 3, t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 7;
  return t;
}

TEST(CultureDateTest, TheLockScreenDateSpeaksEachLanguageWithACapitalFirst) {
  const struct {
    int language;
    const char* date;
  } cases[] = {
      {0, "Wednesday, 06 May"},
      {1, "Среда, 06 мая"},      // the month after a day number
      {2, "Середа, 06 травня"},
      {3, "Środa, 06 maja"},     // a capital beyond ASCII
      {4, "Miércoles, 06 mayo"},  // the weekday itself is written small
      {9, "Wednesday, 06 May"},   // an unknown language reads as English
  };
  for (const auto& c : cases) EXPECT_EQ(LongDateText(Morning(), c.language), c.date) << c.language;
}

TEST(CultureDateTest, ClocksAndNumericDatesKeepTheirFixedForms) {
  std::tm t = Morning();
  EXPECT_EQ(ShortTimeText(t), "9:05");
  EXPECT_EQ(NumericDateText(t), "06.05.2026");
  EXPECT_EQ(BiosDateText(t), "[06/05/2026]");
  EXPECT_EQ(BiosTimeText(t), "[09:05:07]");
  t.tm_hour = 23, t.tm_min = 59;
  EXPECT_EQ(ShortTimeText(t), "23:59");
}

TEST(UserNameTest, ControlCharactersGoAndTheLengthIsCapped) {
  EXPECT_EQ(CleanUserName("Ada"), "Ada");
  EXPECT_EQ(CleanUserName("Ada\nLovelace\r\x1b[31m"), "AdaLovelace[31m");
  EXPECT_EQ(CleanUserName("Zo\xC2\x85\xC3\xAB"), "Zo\xC3\xAB");  // C1 next line out, ë kept
  EXPECT_EQ(CleanUserName("\xE2\x80\xA8"), "");                  // line separator
  const std::string cyrillic = "Александра Константиновна Иванова";
  const std::string capped = CleanUserName(cyrillic);
  EXPECT_EQ(capped, "Александра Константиновн");
  EXPECT_EQ(CleanUserName(std::string(100, 'a')).size(), kMaxUserNameLength);
}

}  // namespace
}  // namespace kb
