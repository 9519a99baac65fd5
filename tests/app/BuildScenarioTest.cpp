// The whole build in each case model, played with honest taps only: the case on the middle
// table is opened, its covers come off, the power supply, board, drives and a fan go in from
// the inventory, and the covers go back on, the glass screw by screw.

#include <string>

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

// One row of the test's parameters. `name` is also the stem of the cover items, such as
// AeroMGlass, and of the object placed on the table, AeroM(Clone).
struct CaseModel {
  const char* name;
  const char* board;  // one of the form factors the case takes
  bool shroud;        // has a power-supply shroud
};

class BuildScenarioTest : public RunnerFixture, public ::testing::WithParamInterface<CaseModel> {
 protected:
  std::string Case() const { return std::string("Tables/Table 1/CaseTransform/") + GetParam().name + "(Clone)"; }
  // A script line checking a saved key at that point of the play, so where it stands in the script
  // matters.
  std::string Key(const std::string& key, const std::string& value) const {
    return "expect pref \"" + key + "\" " + value + "\n";
  }
};

TEST_P(BuildScenarioTest, CoversOffPartsInCoversBack) {
  const CaseModel& m = GetParam();
  const std::string name = m.name;
  // A first run saves the starting state: the case on table 1 and one each of the board, drives
  // and fan. The build below is a second run that starts from those saved keys, so nothing after
  // this makes sense if it fails.
  ASSERT_EQ(Play("pref set text \"CaseInstallOnTable: 1\" " + name + "\npref set int " + m.board +
                     "ItemCount 1\npref set int Rapid240ItemCount 1\npref set int Vault1TBItemCount 1\n"
                     "pref set int Whirl120ItemCount 1\n",
                 "")
                .exitCode,
            0);
  const CaseViewScripts view{Case()};
  std::string covers = view.TakeOff("Glass Slot") + view.TakeOff("Side Panel Slot") + view.TakeOff("Front Panel Slot");
  // CubeMini has no shroud, so this step, its reinstallation and its key check are all left out
  // together.
  if (m.shroud) covers += view.TakeOff("Shroud Slot");
  const auto tap = [&](const std::string& highlight) { return view.Tap(highlight); };
  // The last argument is true only for the CaseParts page, where the covers taken off are picked
  // up again.
  const auto pick = [&](const std::string& page, const std::string& item) { return view.Pick(page, item, page == "CaseParts"); };
  // The string's order is the order of play. The cover keys must read 0 before any part goes in,
  // and each part is picked from its page before its slot is tapped. In a key such as
  // 0InstalledSSDName1 the leading 0 is the slot and the closing 1 the table. The glass is
  // fastened with its screws before the next cover is picked.
  std::string script = std::string(kWalkToMiddleTable) + "tap \"" + Case() + "/Colider\"\nframes 5\n" + covers +
                       Key("GlassInstallOnCase: 1", "0") + Key("SidePanelInstallOnCase: 1", "0") +
                       Key("FrontPanelInstallOnCase: 1", "0") +
                       pick("PowerSupplies", "Volt650Bronze") + tap("PSU Slot/Install") +
                       Key("PSUInstall: 1", "1") + pick("Motherboards", m.board) +
                       tap("Motherboard Slot/Install") + Key("InstalledMotherboardName1", m.board) +
                       pick("Storage", "Rapid240") + tap("SSD Slot 0/Install") +
                       pick("Storage", "Vault1TB") + tap("HDD Slot 0/Install") +
                       Key("0InstalledSSDName1", "Rapid240") + Key("0InstalledHDDName1", "Vault1TB") +
                       pick("Fans", "Whirl120") + tap("Fan120 Slot 0/Install") +
                       Key("0InstalledFan120Name1", "Whirl120") +
                       pick("CaseParts", name + "Glass") + tap("Glass Slot/Install") +
                       view.Screws("Install") + pick("CaseParts", name + "SidePanel") +
                       tap("Side Panel Slot/Install") + pick("CaseParts", name + "FrontPanel") +
                       tap("Front Panel Slot/Install");
  if (m.shroud) script += pick("CaseParts", name + "PsuShell") + tap("Shroud Slot/Install");
  // Read only after every cover is back, so a later step that undid an earlier cover would show
  // here.
  script += Key("GlassInstallOnCase: 1", "1") + Key("SidePanelInstallOnCase: 1", "1") +
            Key("FrontPanelInstallOnCase: 1", "1") + "expect active HUD/CaseActions true\n";
  if (m.shroud) script += Key("PSUShellInstallOnCase: 1", "1");
  RunResult build = Play(script, "");
  EXPECT_EQ(build.exitCode, 0) << build.output;
}

// Each model becomes a test of its own, named after the case. GoogleTest wants these names unique
// and made of letters, digits and underscores, which a new model's name must respect. The board
// has to suit the case: CubeMini gets ForgeM4, the others ForgeB4.
INSTANTIATE_TEST_SUITE_P(EveryCaseModel, BuildScenarioTest,
                         ::testing::Values(CaseModel{"AeroM", "ForgeB4", true}, CaseModel{"CubeMini", "ForgeM4", false},
                                           CaseModel{"MonolithXL", "ForgeB4", true},
                                           CaseModel{"Tower7White", "ForgeB4", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb::test
