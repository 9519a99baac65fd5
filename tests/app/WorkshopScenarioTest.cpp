// The workshop room, walked as a player would with the joystick.

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

class WorkshopScenarioTest : public RunnerFixture {};

TEST_F(WorkshopScenarioTest, ThePlayerWalksWithTheJoystickAndStopsAtTheFurniture) {
  // The game starts in the workshop; the camera follows the player's head.
  RunResult run = Play(R"S(
expect position Player 0 0.02 -1.2
# One second forward at full deflection: 1.5 m.
joystick 0 1 60
expect position Player 0 0.02 0.3
# The middle table's front edge is at z = 2: the body stops its radius and skin before it.
joystick 0 1 300
expect position Player 0 0.02 1.68
# Walking right along the tables, the display shelf's front stops it.
joystick 1 0 400
expect position Player 3.24 0.02 1.68
)S", "");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(WorkshopScenarioTest, ADragAcrossTheScreenTurnsThePlayer) {
  // 100 px to the right at 0.1 degrees a pixel turns the body 10 degrees; a second forward
  // then goes 1.5 m along the new heading: (1.5 sin 10°, 1.5 cos 10°) from the start.
  RunResult run = Play(R"S(
drag 900 360 1000 360 10
joystick 0 1 60
expect position Player 0.26047 0.02 0.27721
)S", "");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(WorkshopScenarioTest, ASavedCaseComesBackOnItsTableWithTheCoversItIsSoldWith) {
  ASSERT_EQ(Play("pref set text \"CaseInstallOnTable: 0\" AeroM\n", "").exitCode, 0);
  // The next start finds the key: the table makes the case, which fits its covers (absent
  // keys read as fitted) and nothing else.
  RunResult run = Play(R"S(
expect log "Try Spawn Case[0]"
expect exists "Tables/Table 0/CaseTransform/AeroM(Clone)/Glass Slot/AeroMGlass"
expect exists "Tables/Table 0/CaseTransform/AeroM(Clone)/Front Panel Slot/AeroMFrontPanel"
expect exists "Tables/Table 0/CaseTransform/AeroM(Clone)/Side Panel Slot/AeroMSidePanel"
expect exists "Tables/Table 0/CaseTransform/AeroM(Clone)/Shroud Slot/AeroMPsuShell"
expect exists "Tables/Table 0/CaseTransform/AeroM(Clone)/PCI Slot 1/AeroMPCI"
expect children "Tables/Table 0/CaseTransform/AeroM(Clone)/Motherboard Slot" 2
expect children "Tables/Table 1/CaseTransform" 1
)S", "");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(WorkshopScenarioTest, InstalledPartsAreRestoredFromTheirKeysInTheirSlots) {
  // Slot index first, then the word, then the table index: the fan in 120 mm mount 2 of
  // table 1 is "2Fan120Install: 1" and "2InstalledFan120Name1".
  ASSERT_EQ(Play(R"S(
pref set text "CaseInstallOnTable: 1" AeroM
pref set int "PSUInstall: 1" 1
pref set text "InstalledPSUName1" Volt650Bronze
pref set int "0SSDInstall: 1" 1
pref set text "0InstalledSSDName1" Rapid240
pref set int "0HDDInstall: 1" 1
pref set text "0InstalledHDDName1" Vault1TB
pref set int "2Fan120Install: 1" 1
pref set text "2InstalledFan120Name1" Whirl120
)S", "").exitCode, 0);
  RunResult run = Play(R"S(
expect log "Try Spawn Case[1]"
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)/PSU Slot/Volt650Bronze"
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)/SSD Slot 0/Rapid240"
expect children "Tables/Table 1/CaseTransform/AeroM(Clone)/SSD Slot 1" 2
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)/HDD Slot 0/Vault1TB"
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)/Fan120 Slot 2/Whirl120"
expect children "Tables/Table 1/CaseTransform/AeroM(Clone)/Fan120 Slot 0" 2
expect children "Tables/Table 0/CaseTransform" 1
)S", "");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(WorkshopScenarioTest, EachCaseModelComesBackWithItsOwnCovers) {
  ASSERT_EQ(Play("pref set text \"CaseInstallOnTable: 0\" CubeMini\n"
                 "pref set text \"CaseInstallOnTable: 2\" Tower7White\n", "").exitCode, 0);
  RunResult run = Play(R"S(
expect exists "Tables/Table 0/CaseTransform/CubeMini(Clone)/Glass Slot/CubeMiniGlass"
# The small case has no power-supply shroud.
expect missing "Tables/Table 0/CaseTransform/CubeMini(Clone)/Shroud Slot"
expect exists "Tables/Table 2/CaseTransform/Tower7White(Clone)/Shroud Slot/Tower7WhitePsuShell"
expect exists "Tables/Table 2/CaseTransform/Tower7White(Clone)/PCI Slot 2/Tower7WhitePCI"
expect children "Tables/Table 1/CaseTransform" 1
)S", "");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(WorkshopScenarioTest, TakingAnUntouchedCaseReturnsItToStockAndAWorkedOnOneToTheHands) {
  ASSERT_EQ(Play("pref set text \"CaseInstallOnTable: 0\" AeroM\n", "").exitCode, 0);
  // Tapping the case opens the case view with the table's buttons.
  RunResult untouched = Play(R"S(
expect pref AeroMItemCount 1
tap "Tables/Table 0/CaseTransform/AeroM(Clone)/Colider"
frames 5
expect log "User Click To Case[0]: True"
expect active HUD/CaseActions true
expect active HUD/PlayerController false
press HUD/CaseActions/Take
frames 5
expect pref AeroMItemCount 2
expect nopref "CaseInstallOnTable: 0"
expect children "Tables/Table 0/CaseTransform" 1
expect active HUD/PlayerController true
)S", "");
  EXPECT_EQ(untouched.exitCode, 0) << untouched.output;

  // With a power supply in it the case is worked on: it goes into the hands, its keys stay.
  ASSERT_EQ(Play("pref set text \"CaseInstallOnTable: 0\" AeroM\npref set int \"PSUInstall: 0\" 1\n"
                 "pref set text InstalledPSUName0 Volt650Bronze\n", "").exitCode, 0);
  RunResult worked = Play(R"S(
tap "Tables/Table 0/CaseTransform/AeroM(Clone)/Colider"
frames 5
press HUD/CaseActions/Take
frames 5
expect exists "Player/Camera Tracker/Hands/AeroM(Clone)/PSU Slot/Volt650Bronze"
expect pref AeroMItemCount 2
expect pref "CaseInstallOnTable: 0" AeroM
)S", "");
  EXPECT_EQ(worked.exitCode, 0) << worked.output;
}

TEST_F(WorkshopScenarioTest, AComputerWithABoardSwitchesOnWhenPartsMayBeMissing) {
  ASSERT_EQ(Play(R"S(
pref set text "CaseInstallOnTable: 0" AeroM
pref set int "PSUInstall: 0" 1
pref set text "InstalledPSUName0" Volt650Bronze
pref set int "MotherboardInstall: 0" 1
pref set text "InstalledMotherboardName0" ForgeB4
)S", "").exitCode, 0);
  RunResult run = Play(R"S(
expect exists "Tables/Table 0/CaseTransform/AeroM(Clone)/Motherboard Slot/ForgeB4"
tap "Tables/Table 0/CaseTransform/AeroM(Clone)/Colider"
frames 5
# The board's own checks come with its parts; without them the table must be told to skip them.
press HUD/CaseActions/Power
frames 2
expect nopref LastTurnedPCIndex
set field "Tables/Table 0" Table ignoreComponentsMising true
press HUD/CaseActions/Power
frames 2
expect pref LastTurnedPCIndex 0
expect log "Table Table 0: there is no monitor"
)S", "");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  RunResult bad = Play("set field \"Tables/Table 0\" Table ignoreComponentsMising maybe\n", "");
  EXPECT_EQ(bad.exitCode, 2) << bad.output;
}

TEST_F(WorkshopScenarioTest, TheCaseViewSpeaksTheChosenLanguage) {
  ASSERT_EQ(Play("pref set int LanguageValue 1\npref set text \"CaseInstallOnTable: 0\" AeroM\n", "").exitCode, 0);
  RunResult run = Play(R"S(
tap "Tables/Table 0/CaseTransform/AeroM(Clone)/Colider"
frames 3
expect text HUD/CaseActions/Take/Label "Забрать"
expect text HUD/CaseActions/Power/Label "Питание"
expect nolog InitNotComplite
)S", "");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
}  // namespace kb::test
