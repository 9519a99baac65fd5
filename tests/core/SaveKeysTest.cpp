// Keys are the save format: a key built differently from what an older save holds loses that
// part of the player's game, and two slots sharing a key overwrite each other.

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/SaveKeys.h"

namespace kb {
namespace {

TEST(SaveKeys, NumbersAreDecimalDigitsRunTogetherWithTheWords) {
  struct Case {
    std::string built;
    std::string_view expected;
  };
  const std::string word = "InstalledSSDName";
  const Case kCases[] = {
      {MakeKey(2, "SSDInstall: ", 1), "2SSDInstall: 1"},
      {MakeKey("CaseInstallOnTable: ", 0), "CaseInstallOnTable: 0"},
      {MakeKey(3, word, 10), "3InstalledSSDName10"},
      {MakeKey(std::string_view("StaticColor: "), 1, 12, "Key"), "StaticColor: 112Key"},
      {MakeKey(-1, "GPUInstall: ", -12), "-1GPUInstall: -12"},
      {MakeKey("T", INT_MIN), "T-2147483648"},
      {MakeKey("T", 1000000), "T1000000"},  // no grouping, whatever the locale
      {MakeKey(std::size_t{7}, "RAMInstall: ", 4L), "7RAMInstall: 4"},
      {StockKey("USBDrive"), "USBDriveItemCount"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.built, c.expected);
}

// The word between the two numbers is what keeps slot and table apart.
TEST(SaveKeys, SlotAndTableDigitsCannotBeTradedInTheSlotWordTableFamilies) {
  EXPECT_NE(MakeKey(1, "SSDInstall: ", 12), MakeKey(11, "SSDInstall: ", 2));
  EXPECT_NE(MakeKey(1, "SSDInstall: ", -2), MakeKey(-1, "SSDInstall: ", 2));
}

}  // namespace
}  // namespace kb
