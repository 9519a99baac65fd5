// Finished computers carried between workbench tables and display shelves, played as a
// player would: every saved key of the build moves to where it is put down, and nothing is
// left at the index it came from.

#include <map>
#include <sstream>
#include <string>

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

using Keys = std::map<std::string, std::string>;

// The `print prefs` lines printed after the marker line "MARKER = (not set)" (printed by
// `print pref MARKER`), up to the next marker or the end.
Keys Listing(const std::string& output, const std::string& marker = "") {
  Keys keys;
  std::istringstream lines(output);
  std::string line;
  bool inside = marker.empty();
  while (std::getline(lines, line)) {
    if (line.ends_with(" = (not set)")) {
      if (inside && !marker.empty()) break;
      inside = line == marker + " = (not set)";
      continue;
    }
    const std::size_t equals = line.find(" = ");
    if (inside && equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 3);
  }
  return keys;
}

// Keys of the first listing missing from, or different in, the second.
Keys Changed(const Keys& before, const Keys& after) {
  Keys changed;
  for (const auto& [key, value] : after)
    if (auto it = before.find(key); it == before.end() || it->second != value) changed[key] = value;
  for (const auto& [key, value] : before)
    if (!after.contains(key)) changed[key] = "(deleted)";
  return changed;
}

// The key of the same family at another index: every key of this build ends in its index.
std::string AtIndex(const std::string& key, char index) { return key.substr(0, key.size() - 1) + index; }

class RelocationScenarioTest : public RunnerFixture {};

// From the left table's edge (after kWalkToLeftTable), back, right along the room to the
// second shelf unit, turned to face it.
constexpr const char* kLeftTableToShelves = R"S(
joystick 0 -1 40
joystick 1 0 240
drag 200 360 1100 360 30
frames 3
)S";

TEST_F(RelocationScenarioTest, AComputerGoesToAShelfAndOnToAnotherTableWholeWithNothingLeftBehind) {
  const Keys fresh = Listing(Play("print prefs\n", "").output);
  const std::string c = "Tables/Table 0/CaseTransform/AeroM(Clone)";
  const CaseViewScripts view{c};
  // A case bought onto table 0, built with what the case takes: power supply, board,
  // drives and a fan, its covers off for the work and the side panel back on.
  RunResult build = Play(std::string(kWalkToLeftTable) + R"S(
tap "Tables/Table 0/PutCaseOutline"
frames 5
press "HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/Cases"
frames 3
press "HUD/Inventory/Panel/Pages/Canvas: Cases/Scroll View/Content/AeroM/SelectButton"
frames 5
expect pref "CaseInstallOnTable: 0" AeroM
# A step back, so that the case view's camera has room between the player and the case.
joystick 0 -1 40
tap "Tables/Table 0/CaseTransform/AeroM(Clone)/Colider"
frames 5
)S" + view.TakeOff("Glass Slot") + view.TakeOff("Side Panel Slot") + view.TakeOff("Front Panel Slot") +
                         view.TakeOff("Shroud Slot") + view.Pick("PowerSupplies", "Volt650Bronze") +
                         view.Tap("PSU Slot/Install") + view.Pick("Motherboards", "ForgeB4") +
                         view.Tap("Motherboard Slot/Install") + view.Pick("Storage", "Rapid240") +
                         view.Tap("SSD Slot 0/Install") + view.Pick("Storage", "Vault1TB") +
                         view.Tap("HDD Slot 0/Install") + view.Pick("CaseParts", "AeroMSidePanel", true) +
                         view.Tap("Side Panel Slot/Install") + view.Pick("Fans", "Whirl120") +
                         view.Tap("Fan120 Slot 0/Install") + R"S(
press HUD/TouchOnComponentCase/Done
frames 5
expect pref "SidePanelInstallOnCase: 0" 1
expect pref "GlassInstallOnCase: 0" 0
expect pref "0Fan120Install: 0" 1
expect pref "0HDDInstall: 0" 1
print pref Built
print prefs
)S", "");
  ASSERT_EQ(build.exitCode, 0) << build.output;
  const Keys built = Listing(build.output, "Built");
  Keys computer;  // the build's own keys, all at index 0
  for (const auto& [key, value] : built)
    if (!fresh.contains(key)) computer[key] = value;
  ASSERT_TRUE(computer.contains("InstalledPSUName0") && computer.contains("0InstalledSSDName0")) << build.output;

  // Taken into the hands and put down on the second shelf unit's first place (index 5).
  RunResult toShelf = Play(std::string(kWalkToLeftTable) + "tap \"" + c + "/Colider\"\nframes 5\n" + R"S(
press HUD/CaseActions/Take
frames 5
expect exists "Player/Camera Tracker/Hands/AeroM(Clone)"
expect pref "CaseInstallOnTable: 0" AeroM
)S" + kLeftTableToShelves + R"S(
expect active "Shelves/Shelf 1/Place 0/PlaceOutline" true
expect active "Shelves/Shelf 1/Place 1/PlaceOutline" true
tap "Shelves/Shelf 1/Place 0/PlaceOutline"
frames 3
expect children "Player/Camera Tracker/Hands" 0
expect log "SetComputerPlace From: 0 To: 5 LastTP: False"
)S", "");
  ASSERT_EQ(toShelf.exitCode, 0) << toShelf.output;

  const std::string s = "Shelves/Shelf 1/Place 0/AeroM(Clone)";
  RunResult onShelf = Play(R"S(
expect children "Tables/Table 0/CaseTransform" 1
expect exists ")S" + s + R"S(/PSU Slot/Volt650Bronze"
expect exists ")S" + s + R"S(/Motherboard Slot/ForgeB4"
expect exists ")S" + s + R"S(/SSD Slot 0/Rapid240"
expect exists ")S" + s + R"S(/HDD Slot 0/Vault1TB"
expect exists ")S" + s + R"S(/Fan120 Slot 0/Whirl120"
expect exists ")S" + s + R"S(/Side Panel Slot/AeroMSidePanel"
expect missing ")S" + s + R"S(/Glass Slot/AeroMGlass"
# On a shelf the computer cannot be opened, only taken through the shelf's highlight.
expect active ")S" + s + R"S(/Colider" false
print pref Shelf
print prefs
)S", "");
  ASSERT_EQ(onShelf.exitCode, 0) << onShelf.output;
  const Keys atShelf = Listing(onShelf.output, "Shelf");
  for (const auto& [key, value] : computer) {
    EXPECT_FALSE(atShelf.contains(key)) << key << " stayed at table 0";
    EXPECT_EQ(atShelf.contains(AtIndex(key, '5')) ? atShelf.at(AtIndex(key, '5')) : "(missing)", value) << key;
  }

  // From the shelf to the third table.
  RunResult toTable = Play(std::string(kWalkToLeftTable) + kLeftTableToShelves + kCarryFromShelfToRightTable + R"S(
expect exists "Tables/Table 2/CaseTransform/AeroM(Clone)/PSU Slot/Volt650Bronze"
expect log "SetComputerTable From: 5 To: 2"
)S", "");
  ASSERT_EQ(toTable.exitCode, 0) << toTable.output;

  const std::string t = "Tables/Table 2/CaseTransform/AeroM(Clone)";
  RunResult onTable = Play(R"S(
expect children "Shelves/Shelf 1/Place 0" 1
expect exists ")S" + t + R"S(/Motherboard Slot/ForgeB4"
expect exists ")S" + t + R"S(/HDD Slot 0/Vault1TB"
expect exists ")S" + t + R"S(/Fan120 Slot 0/Whirl120"
expect exists ")S" + t + R"S(/Side Panel Slot/AeroMSidePanel"
expect missing ")S" + t + R"S(/Glass Slot/AeroMGlass"
print pref Table
print prefs
)S", "");
  ASSERT_EQ(onTable.exitCode, 0) << onTable.output;
  const Keys atTable = Listing(onTable.output, "Table");
  for (const auto& [key, value] : computer) {
    EXPECT_FALSE(atTable.contains(key) || atTable.contains(AtIndex(key, '5'))) << key << " stayed behind";
    EXPECT_EQ(atTable.contains(AtIndex(key, '2')) ? atTable.at(AtIndex(key, '2')) : "(missing)", value) << key;
  }
}

// Each refusal leaves every saved key as it was; taking a computer from a shelf and putting
// it back writes only who took it from where.
TEST_F(RelocationScenarioTest, RefusedHandOversChangeNoKey) {
  ASSERT_EQ(Play(R"S(
pref set text "CaseInstallOnTable: 3" CubeMini
pref set int "PSUInstall: 3" 1
pref set text "InstalledPSUName3" Volt650Bronze
pref set text "CaseInstallOnTable: 4" AeroM
pref set text "CaseInstallOnTable: 1" AeroM
pref set int "PSUInstall: 1" 1
pref set text "InstalledPSUName1" Volt650Bronze
)S", "").exitCode, 0);
  RunResult run = Play(R"S(
drag 200 360 1100 360 30
joystick 0 1 150
frames 3
print pref BeforeTaking
print prefs
expect active "Shelves/Shelf 0/Place 0/PlaceOutline" true
tap "Shelves/Shelf 0/Place 0/PlaceOutline"
frames 3
expect exists "Player/Camera Tracker/Hands/CubeMini(Clone)"
tap "Shelves/Shelf 0/Place 0/PlaceOutline"
frames 3
expect exists "Shelves/Shelf 0/Place 0/CubeMini(Clone)/PSU Slot/Volt650Bronze"
expect log "SetComputerPlace From: 3 To: 3 LastTP: True"
expect nolog "SavePCKeys"
print pref PutBack
print prefs
tap "Shelves/Shelf 0/Place 0/PlaceOutline"
frames 3
print pref Carrying
print prefs
# A stale tap on a shelf that holds a computer, with full hands.
call "Shelves/Shelf 0/Place 1" CasePlace clickToPlace
frames 3
expect log "the hands already carry CubeMini(Clone)"
expect children "Player/Camera Tracker/Hands" 1
expect exists "Shelves/Shelf 0/Place 1/AeroM(Clone)"
print pref FullHands
print prefs
# A table that saves nothing takes no computer from elsewhere.
set field "Tables/Table 2" Table saveComponents false
drag 1100 360 200 360 30
joystick -1 0 34
joystick 0 1 200
frames 3
tap "Tables/Table 2/PutCaseOutline"
frames 3
expect log "Table Table 2 saves nothing: CubeMini(Clone) stays in the hands"
expect exists "Player/Camera Tracker/Hands/CubeMini(Clone)"
expect children "Tables/Table 2/CaseTransform" 1
expect active "Tables/Table 2/PutCaseOutline" true
print pref NotSaving
print prefs
)S", "");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Keys before = Listing(run.output, "BeforeTaking");
  ASSERT_TRUE(before.contains("InstalledPSUName3")) << run.output;
  EXPECT_EQ(Changed(before, Listing(run.output, "PutBack")),
            (Keys{{"LastTakedCaseName", "CubeMini"}, {"LastTakedCaseTableID", "3"}}));
  const Keys carrying = Listing(run.output, "Carrying");
  EXPECT_EQ(Changed(carrying, Listing(run.output, "FullHands")), Keys{});
  EXPECT_EQ(Changed(carrying, Listing(run.output, "NotSaving")), Keys{});

  // A computer from a table that saves nothing has no keys of its own to bring to a shelf.
  RunResult showcase = Play(R"S(
set field "Tables/Table 1" Table saveComponents false
joystick 0 1 200
frames 3
tap "Tables/Table 1/CaseTransform/AeroM(Clone)/Colider"
frames 5
press HUD/CaseActions/Take
frames 5
expect exists "Player/Camera Tracker/Hands/AeroM(Clone)"
print pref Taken
print prefs
joystick 0 -1 40
joystick 1 0 240
drag 200 360 1100 360 30
frames 3
tap "Shelves/Shelf 1/Place 0/PlaceOutline"
frames 3
expect log "was taken from a table that saves nothing: it goes back only there"
expect exists "Player/Camera Tracker/Hands/AeroM(Clone)"
expect children "Shelves/Shelf 1/Place 0" 1
print pref Refused
print prefs
)S", "");
  ASSERT_EQ(showcase.exitCode, 0) << showcase.output;
  const Keys taken = Listing(showcase.output, "Taken");
  ASSERT_TRUE(taken.contains("InstalledPSUName1")) << showcase.output;
  EXPECT_EQ(Changed(taken, Listing(showcase.output, "Refused")), Keys{});
}

}  // namespace
}  // namespace kb::test
