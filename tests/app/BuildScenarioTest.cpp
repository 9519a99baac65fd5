// The whole build in each case model, played with honest taps only: the case on the middle
// table is opened, its covers come off, the power supply, board, drives and a fan go in from
// the inventory, and the covers go back on, the glass screw by screw.

#include <string>

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

struct CaseModel {
  const char* name;
  const char* board;  // one of the form factors the case takes
  bool shroud;        // has a power-supply shroud
};

class BuildScenarioTest : public RunnerFixture, public ::testing::WithParamInterface<CaseModel> {
 protected:
  std::string Case() const { return std::string("Tables/Table 1/CaseTransform/") + GetParam().name + "(Clone)"; }
  std::string Tap(const std::string& highlight) const { return "tap \"" + Case() + "/" + highlight + "\"\nframes 60\n"; }
  std::string Key(const std::string& key, const std::string& value) const {
    return "expect pref \"" + key + "\" " + value + "\n";
  }
  std::string Screws(const std::string& glass, const char* way) const {
    std::string script;
    for (int i = 0; i < 4; ++i) script += Tap("Glass Slot/" + glass + "/Screw " + std::to_string(i) + "/" + way);
    return script;
  }
};

TEST_P(BuildScenarioTest, CoversOffPartsInCoversBack) {
  const CaseModel& m = GetParam();
  const std::string name = m.name;
  const std::string glass = name + "Glass";
  ASSERT_EQ(Play("pref set text \"CaseInstallOnTable: 1\" " + name + "\npref set int " + m.board +
                     "ItemCount 1\npref set int Rapid240ItemCount 1\npref set int Vault1TBItemCount 1\npref set int Whirl120ItemCount 1\n",
                 "")
                .exitCode,
            0);
  std::string covers = "press HUD/CaseActions/Remove\nframes 5\n" + Tap("Glass Slot/Remove") + Screws(glass, "Remove");
  for (const char* slot : {"Side Panel Slot", "Front Panel Slot", "Shroud Slot"}) {
    if (std::string(slot) == "Shroud Slot" && !m.shroud) continue;
    covers += "press HUD/CaseActions/Remove\nframes 5\n" + Tap(std::string(slot) + "/Remove");
  }
  const std::string later = "150 150 150 600", earlier = "150 600 150 150";
  std::string script = std::string(kWalkToMiddleTable) + "tap \"" + Case() + "/Colider\"\nframes 5\n" + covers +
                       Key("GlassInstallOnCase: 1", "0") + Key("SidePanelInstallOnCase: 1", "0") +
                       Key("FrontPanelInstallOnCase: 1", "0") +
                       PickFromInventory("PowerSupplies", "Volt650Bronze", later) + Tap("PSU Slot/Install") +
                       Key("PSUInstall: 1", "1") + PickFromInventory("Motherboards", m.board, later) +
                       Tap("Motherboard Slot/Install") + Key("InstalledMotherboardName1", m.board) +
                       PickFromInventory("Storage", "Rapid240", later) + Tap("SSD Slot 0/Install") +
                       PickFromInventory("Storage", "Vault1TB", later) + Tap("HDD Slot 0/Install") +
                       Key("0InstalledSSDName1", "Rapid240") + Key("0InstalledHDDName1", "Vault1TB") +
                       PickFromInventory("Fans", "Whirl120", later) + Tap("Fan120 Slot 0/Install") +
                       Key("0InstalledFan120Name1", "Whirl120") +
                       PickFromInventory("CaseParts", glass, earlier) + Tap("Glass Slot/Install") +
                       Screws(glass, "Install") + PickFromInventory("CaseParts", name + "SidePanel", earlier) +
                       Tap("Side Panel Slot/Install") + PickFromInventory("CaseParts", name + "FrontPanel", earlier) +
                       Tap("Front Panel Slot/Install");
  if (m.shroud) script += PickFromInventory("CaseParts", name + "PsuShell", earlier) + Tap("Shroud Slot/Install");
  script += Key("GlassInstallOnCase: 1", "1") + Key("SidePanelInstallOnCase: 1", "1") +
            Key("FrontPanelInstallOnCase: 1", "1") + "expect active HUD/CaseActions true\n";
  if (m.shroud) script += Key("PSUShellInstallOnCase: 1", "1");
  RunResult build = Play(script, "");
  EXPECT_EQ(build.exitCode, 0) << build.output;
}

INSTANTIATE_TEST_SUITE_P(EveryCaseModel, BuildScenarioTest,
                         ::testing::Values(CaseModel{"AeroM", "ForgeB4", true}, CaseModel{"CubeMini", "ForgeM4", false},
                                           CaseModel{"MonolithXL", "ForgeB4", true},
                                           CaseModel{"Tower7White", "ForgeB4", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb::test
