// The shell's small rules: the festive season, the frame-rate counter's rounding, which links
// open, and the colour-blind filter's wrap.

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "shell/Colorblindness.h"
#include "shell/FPSIndicator.h"
#include "shell/FestiveSeason.h"
#include "shell/Menu.h"

namespace kb {
namespace {

// The season crosses the year's end, so dates are checked on both sides of each edge, with 31
// December as a gap inside it.
TEST(FestiveSeason, RunsFromMidDecemberToTheSixthOfJanuaryWithoutNewYearsEve) {
  struct Case {
    int month, day;
    bool festive;
  } cases[] = {{12, 14, false}, {12, 15, true}, {12, 30, true}, {12, 31, false},
               {1, 1, true},    {1, 6, true},   {1, 7, false},  {6, 20, false}};
  for (const Case& c : cases) EXPECT_EQ(IsFestive(c.month, c.day), c.festive) << c.month << "/" << c.day;
}

TEST(FPSIndicator, ShowsTheNearestWholeRateWithHalvesToTheEvenOne) {
  // Rounding halves upwards would give 59 here; going to the even neighbour gives 58 for 58.5 and
  // 60 for 59.5.
  EXPECT_EQ(FPSIndicator::Rate(117, 2.0), 58);  // 58.5
  EXPECT_EQ(FPSIndicator::Rate(119, 2.0), 60);  // 59.5
  EXPECT_EQ(FPSIndicator::Rate(61, 1.0), 61);
  // No elapsed time gives a rate of 0 instead of a division by zero.
  EXPECT_EQ(FPSIndicator::Rate(10, 0.0), 0);
}

TEST(MenuLinks, OnlyHttpsLinksWithAHostOpen) {
  EXPECT_TRUE(IsOpenableLink("https://discord.gg/kitbench"));
  for (const char* bad : {"http://example.com", "javascript:alert(1)", "https://", "https:///etc/passwd",
                          "file:///etc/passwd", "https://a b", "https://x\n"})
    EXPECT_FALSE(IsOpenableLink(bad)) << bad;
  // This link is well formed, with an https scheme and a host, so its 3014 characters are what
  // gets it refused.
  EXPECT_FALSE(IsOpenableLink("https://x.org/" + std::string(3000, 'a')));
}

TEST(Colorblindness, StepsWrapAtBothEndsAndSayWhich) {
  World world;
  auto* filter = world.CreateObject("Filter")->AddComponent<Colorblindness>();
  Log::Clear();
  // Types run from 0 to 8: stepping back from 0 lands on 8, and stepping on from 8 returns to 0.
  filter->Change(-1);
  EXPECT_EQ(filter->currentType, 8);
  EXPECT_EQ(filter->getCurrentTypeName(), "Achromatomaly");
  filter->Change(1);
  EXPECT_EQ(filter->currentType, 0);
  bool min = false, max = false;
  // Whole lines are compared, so each wrap must log exactly its own message.
  for (const std::string& line : Log::Lines()) {
    min |= line == "OutOfBufer: Min";
    max |= line == "OutOfBufer: Max";
  }
  EXPECT_TRUE(min);
  EXPECT_TRUE(max);
}

}  // namespace
}  // namespace kb
