// The workshop room, walked as a player would with the joystick.

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

// Plays the workshop through text scripts: Play runs the game on a script, and each test judges
// the run by its exit code, with the run's output as the failure message. Saved keys outlive a
// run, so several tests first start the game just to store keys and then start it again to see
// what the room makes of them. Objects are found by their path in the scene, so an installed part
// is recognised by its name under its slot. The order of Play calls within a test therefore
// matters: a later run sees the keys that earlier ones left.
class WorkshopScenarioTest : public RunnerFixture {};

// The last two walks are given far more time than the free floor needs, so they test the stop and
// not the speed. At 1.5 m a second, 300 frames would cover 7.5 m from z = 0.3, yet the body rests
// at 1.68, which is 0.32 short of the table's edge at 2. The 400 frames to the right would cover
// 10 m and end at x = 3.24, with z unchanged.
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

// The start is at z = -1.2, so the expected z is -1.2 + 1.5 cos 10° = -1.2 + 1.47721 = 0.27721,
// and x is 1.5 sin 10° = 0.26047.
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

// The child counts tell empty from filled. A bare slot has two children of its own, so 2 under the
// motherboard slot means no board was fitted, and a table without a case has one child under
// CaseTransform, so 1 on table 1 means the key for table 0 made a case on that table alone.
TEST_F(WorkshopScenarioTest, ASavedCaseComesBackOnItsTableWithTheCoversItIsSoldWith) {
  // An ASSERT, because the second run would have no case to look at if the key had not been
  // stored.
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

// A part with a single slot has no leading index in its keys, as with the power supply's
// "PSUInstall: 1"; drives and fans carry theirs in front. Each part needs both keys, the number
// that says it is fitted and the text that names it.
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
  // The neighbouring slots are checked as well: SSD Slot 1 and Fan120 Slot 0 must keep just their
  // own two children, which shows that the leading index picked the slot and that a part was not
  // put into the first free one.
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

// Cover names begin with the case's own name, so finding CubeMiniGlass and Tower7WhitePsuShell
// shows that each model brought its own set.
TEST_F(WorkshopScenarioTest, EachCaseModelComesBackWithItsOwnCovers) {
  // Tables 0 and 2 get a case and table 1 between them does not, so a mix-up of table indexes
  // would show in the child count at the end.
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

// The two runs at the table differ in one thing, the power supply. Without it, Take adds the case
// to the stock and deletes its key; with it, the case hangs under the player's hands and the key
// remains.
TEST_F(WorkshopScenarioTest, TakingAnUntouchedCaseReturnsItToStockAndAWorkedOnOneToTheHands) {
  // Writing the key directly does not draw on the stock, which is why the count still reads 1
  // before the case is taken and 2 afterwards.
  ASSERT_EQ(Play("pref set text \"CaseInstallOnTable: 0\" AeroM\n", "").exitCode, 0);
  // Tapping the case opens the case view with the table's buttons.
  RunResult untouched = Play(std::string(kWalkToLeftTable) + R"S(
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
  // The count of 2 is what the first half of this test left behind. Seeing it unchanged here shows
  // that the worked-on case was not returned to stock, so this half depends on the one above
  // having run.
  RunResult worked = Play(std::string(kWalkToLeftTable) + R"S(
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

// LastTurnedPCIndex serves as the sign that a computer started: it is absent after the first press
// of Power, and holds the table's index, 0, after the second.
TEST_F(WorkshopScenarioTest, AComputerWithABoardSwitchesOnWhenPartsMayBeMissing) {
  ASSERT_EQ(Play(R"S(
pref set text "CaseInstallOnTable: 0" AeroM
pref set int "PSUInstall: 0" 1
pref set text "InstalledPSUName0" Volt650Bronze
pref set int "MotherboardInstall: 0" 1
pref set text "InstalledMotherboardName0" ForgeB4
)S", "").exitCode, 0);
  // The same button is pressed twice with only the table's flag changed in between, so the flag
  // alone accounts for the different outcome.
  RunResult run = Play(std::string(kWalkToLeftTable) + R"S(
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
expect exists "Tables/Table 0/Monitor Place/Monitor/Screen/MonitorScreen(Clone)"
)S", "");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // A word that is neither true nor false for this field ends the run with exit code 2, so a
  // mistyped value in a script does not pass unnoticed.
  RunResult bad = Play("set field \"Tables/Table 0\" Table ignoreComponentsMising maybe\n", "");
  EXPECT_EQ(bad.exitCode, 2) << bad.output;
}

// An empty table, the default stock and the inventory: the case is opened, a computer is
// built, a fan is refused where a drive stands in its way, parts come out again, and the
// computer starts and comes back after a restart.
TEST_F(WorkshopScenarioTest, AComputerIsBuiltFromTheInventoryOnAnEmptyTable) {
  // The default stock holds one AeroM, so putting it on the table brings the count to 0. Choosing
  // the case also closes the inventory and hands the walking controls back, which the next run
  // relies on no longer being open.
  RunResult put = Play(std::string(kOpenInventoryAtMiddleTable) + R"S(
press "HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/Cases"
frames 3
press "HUD/Inventory/Panel/Pages/Canvas: Cases/Scroll View/Content/AeroM/SelectButton"
frames 5
expect pref "CaseInstallOnTable: 1" AeroM
expect pref AeroMItemCount 0
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)"
expect active HUD/Inventory false
expect active HUD/PlayerController true
)S", "");
  // The runs below work on the case placed here, so there is no point in going on without it.
  ASSERT_EQ(put.exitCode, 0) << put.output;
  // The raw strings below cannot use this variable and spell the path out again; a change of table
  // or case has to be made in both.
  const std::string c = "Tables/Table 1/CaseTransform/AeroM(Clone)";
  const CaseViewScripts view{c};
  const auto pick = [&](const std::string& page, const std::string& item) { return view.Pick(page, item); };
  const auto tap = [&](const std::string& highlight) { return view.Tap(highlight); };
  const auto takeOff = [&](const std::string& slot) { return view.TakeOff(slot); };
  // Stock is followed at each step. Two fans are in stock: the first one fitted leaves 1, the
  // refused one still leaves 1, and the second one fitted leaves 0. With a fan left, the view
  // keeps it ready to place, so the next slot is tapped without another pick; once the last is
  // used, the case's buttons return. The drive goes from 1 to 0 and back to 1 when it makes way
  // for the fan.
  RunResult build = Play("tap \"" + c + "/Colider\"\nframes 5\n" + takeOff("Glass Slot") +
                         takeOff("Side Panel Slot") + takeOff("Front Panel Slot") + takeOff("Shroud Slot") + R"S(
expect pref "GlassInstallOnCase: 1" 0
expect pref "SidePanelInstallOnCase: 1" 0
expect pref "FrontPanelInstallOnCase: 1" 0
expect pref "PSUShellInstallOnCase: 1" 0
expect pref AeroMGlassItemCount 1
expect pref AeroMPsuShellItemCount 1
expect active HUD/CaseActions true
)S" + pick("PowerSupplies", "Volt650Bronze") + tap("PSU Slot/Install") + R"S(
expect pref "PSUInstall: 1" 1
expect pref InstalledPSUName1 Volt650Bronze
expect pref Volt650BronzeItemCount 0
expect active HUD/CaseActions true
)S" + pick("Motherboards", "ForgeB4") + tap("Motherboard Slot/Install") + R"S(
expect pref "MotherboardInstall: 1" 1
expect pref InstalledMotherboardName1 ForgeB4
expect pref ForgeB4ItemCount 0
)S" + pick("Storage", "Rapid240") + tap("SSD Slot 0/Install") + pick("Storage", "Vault1TB") +
                         tap("HDD Slot 0/Install") + R"S(
expect pref "0SSDInstall: 1" 1
expect pref 0InstalledSSDName1 Rapid240
expect pref "0HDDInstall: 1" 1
expect pref Vault1TBItemCount 0
)S" + pick("Fans", "Whirl120") + tap("Fan120 Slot 0/Install") + R"S(
expect pref "0Fan120Install: 1" 1
expect pref Whirl120ItemCount 1
expect active HUD/TouchOnComponentCase true
)S" + tap("Fan120 Slot 1/Install") + R"S(
# The drive behind the lower intake is in the way: it lights for removal, the fan stays out.
expect nopref "1Fan120Install: 1"
expect active "Tables/Table 1/CaseTransform/AeroM(Clone)/HDD Slot 0/Remove" true
expect pref Whirl120ItemCount 1
)S" + tap("HDD Slot 0/Remove") + R"S(
expect pref "0HDDInstall: 1" 0
expect pref Vault1TBItemCount 1
expect active "Tables/Table 1/CaseTransform/AeroM(Clone)/Fan120 Slot 1/Install" true
)S" + tap("Fan120 Slot 1/Install") + R"S(
expect pref "1Fan120Install: 1" 1
expect pref Whirl120ItemCount 0
expect active HUD/CaseActions true
press HUD/CaseActions/Remove
frames 5
expect active "Tables/Table 1/CaseTransform/AeroM(Clone)/SSD Slot 0/Remove" true
expect active "Tables/Table 1/CaseTransform/AeroM(Clone)/PSU Slot/Remove" true
# The drive sits behind the board tray: it is reached from the side panel's side.
)S" + TurnTheView(-90) + tap("SSD Slot 0/Remove") + R"S(
expect pref "0SSDInstall: 1" 0
expect pref Rapid240ItemCount 1
set field "Tables/Table 1" Table ignoreComponentsMising true
press HUD/CaseActions/Power
frames 2
expect pref LastTurnedPCIndex 1
)S", "");
  EXPECT_EQ(build.exitCode, 0) << build.output;

  // This start knows the computer from its saved keys alone. The glass is the telling case: an
  // absent cover key reads as fitted, so it stays off only because taking it off stored 0 under
  // "GlassInstallOnCase: 1".
  RunResult restart = Play(R"S(
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)/PSU Slot/Volt650Bronze"
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)/Motherboard Slot/ForgeB4"
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)/Fan120 Slot 0/Whirl120"
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)/Fan120 Slot 1/Whirl120"
expect missing "Tables/Table 1/CaseTransform/AeroM(Clone)/SSD Slot 0/Rapid240"
expect missing "Tables/Table 1/CaseTransform/AeroM(Clone)/HDD Slot 0/Vault1TB"
expect missing "Tables/Table 1/CaseTransform/AeroM(Clone)/Glass Slot/AeroMGlass"
)S", "");
  EXPECT_EQ(restart.exitCode, 0) << restart.output;
}

// A finger on any face of the case opens its view: the front panel from before the table,
// the glass from its left end, the side panel from its right end, the front from a step
// back. The player looks down at the case first; what the finger lands on is the cover.
TEST_F(WorkshopScenarioTest, TheCaseViewOpensFromATapOnAnyFaceOfTheCase) {
  ASSERT_EQ(Play("pref set text \"CaseInstallOnTable: 1\" AeroM\n", "").exitCode, 0);
  // At 1.5 m a second, 24 frames sideways move the player 0.6 m, and 200 frames forward would be 5
  // m, more than the floor before the table allows, so that walk ends against the furniture.
  const struct {
    const char* walk;
    const char* cover;
  } cases[] = {
      {"joystick 0 1 200\n", "Front Panel Slot/AeroMFrontPanel"},
      {"joystick -1 0 24\njoystick 0 1 200\n", "Glass Slot/AeroMGlass"},
      {"joystick 1 0 24\njoystick 0 1 200\n", "Side Panel Slot/AeroMSidePanel"},
      {"joystick 0 1 120\n", "Front Panel Slot/AeroMFrontPanel"},
  };
  // Each entry gets a fresh start of the game, so the player sets out from the same spot and no
  // view is left open from the entry before.
  for (const auto& c : cases) {
    RunResult run = Play(std::string(c.walk) + "frames 3\ndrag 640 700 640 400 20\nframes 5\n" +
                             "touchobject \"Tables/Table 1/CaseTransform/AeroM(Clone)/" + c.cover +
                             "\"\nframes 5\nexpect active HUD/CaseActions true\n",
                         "");
    // EXPECT lets the remaining faces be tried after a failure, and the message names the walk and
    // the cover because the loop would otherwise hide which one it was.
    EXPECT_EQ(run.exitCode, 0) << c.walk << c.cover << "\n" << run.output;
  }
}

TEST_F(WorkshopScenarioTest, TheCaseViewSpeaksTheChosenLanguage) {
  // The language is stored before the start that is tested, so the labels must come up translated
  // from the saved choice, without a switch during play.
  ASSERT_EQ(Play("pref set int LanguageValue 1\npref set text \"CaseInstallOnTable: 0\" AeroM\n", "").exitCode, 0);
  RunResult run = Play(std::string(kWalkToLeftTable) + R"S(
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
