// The case's covers played in the workshop: a cover in the way lights, comes off with a tap,
// the install it blocked goes on, and the cover goes back from the inventory.

#include <string>

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

class CoverScenarioTest : public RunnerFixture {
 protected:
  const std::string c = "Tables/Table 1/CaseTransform/AeroM(Clone)";

  std::string Tap(const std::string& highlight) const {
    return "tap \"" + c + "/" + highlight + "\"\nframes 60\n";
  }
  std::string Lit(const std::string& highlight, bool value) const {
    return "expect active \"" + c + "/" + highlight + "\" " + (value ? "true" : "false") + "\n";
  }
  // The page buttons scroll: the supplies are at the end, the case parts near the top.
  static std::string Pick(const std::string& page, const std::string& item, const std::string& drag) {
    return "press HUD/CaseActions/Install\nframes 5\ndrag " + drag + " 20\n" +
           "press \"HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/" + page +
           "\"\nframes 3\npress \"HUD/Inventory/Panel/Pages/Canvas: " + page + "/Scroll View/Content/" + item +
           "/SelectButton\"\nframes 5\n";
  }
};

TEST_F(CoverScenarioTest, TheShroudComesOffForThePowerSupplyAndGoesBackFromTheInventory) {
  ASSERT_EQ(Play("pref set text \"CaseInstallOnTable: 1\" AeroM\n", "").exitCode, 0);

  RunResult play = Play("tap \"" + c + "/Colider\"\nframes 5\n" +
                        Pick("PowerSupplies", "Volt650Bronze", "150 150 150 600") +
                        Lit("PSU Slot/Install", true) + Tap("PSU Slot/Install") +
                        // The shroud is in the way: it lights for removal and the supply stays out.
                        "expect nopref \"PSUInstall: 1\"\n" + Lit("Shroud Slot/Remove", true) +
                        Lit("PSU Slot/Install", false) + Tap("Shroud Slot/Remove") + R"S(
expect pref "PSUShellInstallOnCase: 1" 0
expect pref AeroMPsuShellItemCount 1
expect missing "Tables/Table 1/CaseTransform/AeroM(Clone)/Shroud Slot/AeroMPsuShell"
expect active HUD/TouchOnComponentCase true
)S" + Lit("Shroud Slot/Remove", false) + Lit("PSU Slot/Install", true) +
                        Tap("PSU Slot/Install") + R"S(
expect pref "PSUInstall: 1" 1
expect pref InstalledPSUName1 Volt650Bronze
expect pref Volt650BronzeItemCount 0
expect active HUD/CaseActions true
)S" + Pick("CaseParts", "AeroMPsuShell", "150 600 150 150") +
                        Lit("Shroud Slot/Install", true) + Tap("Shroud Slot/Install") + R"S(
expect pref "PSUShellInstallOnCase: 1" 1
expect pref AeroMPsuShellItemCount 0
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)/Shroud Slot/AeroMPsuShell"
expect active HUD/CaseActions true
)S",
                        "");
  EXPECT_EQ(play.exitCode, 0) << play.output;

  RunResult restart = Play(R"S(
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)/Shroud Slot/AeroMPsuShell"
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)/PSU Slot/Volt650Bronze"
)S", "");
  EXPECT_EQ(restart.exitCode, 0) << restart.output;
}

TEST_F(CoverScenarioTest, TheGlassIsUnscrewedInRemoveModeAndScrewedBackOn) {
  ASSERT_EQ(Play("pref set text \"CaseInstallOnTable: 1\" AeroM\n", "").exitCode, 0);
  std::string screws[2];
  for (int i = 0; i < 4; ++i)
    for (int way = 0; way < 2; ++way)
      screws[way] += Tap("Glass Slot/AeroMGlass/Screw " + std::to_string(i) + (way ? "/Remove" : "/Install"));
  RunResult play = Play("tap \"" + c + "/Colider\"\nframes 5\npress HUD/CaseActions/Remove\nframes 5\n" +
                        Lit("Glass Slot/Remove", true) + Tap("Glass Slot/Remove") +
                        Lit("Glass Slot/AeroMGlass/Screw 3/Remove", true) + screws[1] + R"S(
expect pref "GlassInstallOnCase: 1" 0
expect pref AeroMGlassItemCount 1
expect missing "Tables/Table 1/CaseTransform/AeroM(Clone)/Glass Slot/AeroMGlass"
expect active HUD/CaseActions true
)S" + Pick("CaseParts", "AeroMGlass", "150 600 150 150") +
                        Tap("Glass Slot/Install") + Lit("Glass Slot/AeroMGlass/Screw 0/Install", true) +
                        "expect pref \"GlassInstallOnCase: 1\" 0\n" + screws[0] + R"S(
expect pref "GlassInstallOnCase: 1" 1
expect pref AeroMGlassItemCount 0
expect active HUD/CaseActions true
)S",
                        "");
  EXPECT_EQ(play.exitCode, 0) << play.output;
}

}  // namespace
}  // namespace kb::test
