// A new player's first play, as one long script (tests/data/first-play/first-play.txt): from
// the splash through the menu's new game into the workshop, the tutorial step by step, a
// whole computer built on a table from the starting stock with honest taps and presses,
// closed, switched on into its desktop and carried to a display shelf. A restart then
// continues the game where it was left.

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

class FirstPlayTest : public RunnerFixture {};

TEST_F(FirstPlayTest, ANewPlayerBuildsSwitchesOnAndShelvesAComputerFromTheSplash) {
  RunResult first = PlayFile(fs::path(KB_TEST_DATA_DIR) / "first-play" / "first-play.txt", "--scene Splash");
  ASSERT_EQ(first.exitCode, 0) << first.output;

  RunResult again = Play(R"S(
wait 9
expect field HUD/MenuCanvas/Continue Button interactable true
press HUD/MenuCanvas/Continue
wait 8
expect exists "Tables/Table 1"
expect active HUD/Tutorial/Canvas false
expect exists "Shelves/Shelf 1/Place 0/AeroM(Clone)/Glass Slot/AeroMGlass"
expect exists "Shelves/Shelf 1/Place 0/AeroM(Clone)/Motherboard Slot/ForgeB4/GPU Slot 0/NovaN3Lite"
expect missing "Tables/Table 1/CaseTransform/AeroM(Clone)"
joystick 0 1 180
frames 3
expect active "Tables/Table 1/PutCaseOutline" true
)S",
                         "--scene Splash");
  EXPECT_EQ(again.exitCode, 0) << again.output;
}

}  // namespace
}  // namespace kb::test
