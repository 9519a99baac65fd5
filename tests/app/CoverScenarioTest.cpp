// The case's covers played in the workshop: a cover in the way lights, comes off with a tap,
// the install it blocked goes on, and the cover goes back from the inventory; slot covers
// come off in remove mode, and a USB drive goes into a free port.

#include <string>

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

// Each test seeds the case in one run and plays a long script in the next; two of them start a
// further run to see what was saved. The runs of one test share its saved data, so their order
// matters: a later run sees just what the earlier ones left. The helpers return script text
// instead of acting, so taps and checks are joined into one string and run in the order they are
// joined. A step therefore relies on the mode, stock and lit mounts left by the steps before it.
class CoverScenarioTest : public RunnerFixture {
 protected:
  // The raw script blocks below spell this path out in full, and the seeded keys end in the same
  // table number, so another table or case model has to be changed in all of these places.
  const std::string c = "Tables/Table 1/CaseTransform/AeroM(Clone)";

  // The path is relative to the case and quoted because object names hold spaces. The 60 frames
  // let the tap's effect play out before the next line checks it.
  std::string Tap(const std::string& highlight) const {
    return "tap \"" + c + "/" + highlight + "\"\nframes 60\n";
  }
  // Passing false matters as much as true: it shows that a mount went dark once its part was
  // placed or blocked.
  std::string Lit(const std::string& highlight, bool value) const {
    return "expect active \"" + c + "/" + highlight + "\" " + (value ? "true" : "false") + "\n";
  }
};

// The supply is picked once but tapped twice. The first tap saves nothing and lights the shroud
// instead; taking the shroud off lights the supply's mount again, and the second tap fits it and
// takes stock to 0.
TEST_F(CoverScenarioTest, TheShroudComesOffForThePowerSupplyAndGoesBackFromTheInventory) {
  // Only the case's own key is written; with no keys for its covers, they start in place.
  ASSERT_EQ(Play("pref set text \"CaseInstallOnTable: 1\" AeroM\n", "").exitCode, 0);

  RunResult play = Play("tap \"" + c + "/Colider\"\nframes 5\n" +
                        CaseViewScripts{c}.Pick("PowerSupplies", "Volt650Bronze") +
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
)S" + CaseViewScripts{c}.Pick("CaseParts", "AeroMPsuShell", true) +
                        Lit("Shroud Slot/Install", true) + Tap("Shroud Slot/Install") + R"S(
expect pref "PSUShellInstallOnCase: 1" 1
expect pref AeroMPsuShellItemCount 0
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)/Shroud Slot/AeroMPsuShell"
expect active HUD/CaseActions true
)S",
                        "");
  EXPECT_EQ(play.exitCode, 0) << play.output;

  // This run sets no keys, so both parts can only come from what the previous run saved.
  RunResult restart = Play(R"S(
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)/Shroud Slot/AeroMPsuShell"
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)/PSU Slot/Volt650Bronze"
)S", "");
  EXPECT_EQ(restart.exitCode, 0) << restart.output;
}

// The glass key changes only after the screws: it still reads 0 once the glass is back in its
// slot, and becomes 1 after the four install taps.
TEST_F(CoverScenarioTest, TheGlassIsUnscrewedInRemoveModeAndScrewedBackOn) {
  ASSERT_EQ(Play("pref set text \"CaseInstallOnTable: 1\" AeroM\n", "").exitCode, 0);
  // Indexed by direction: 0 holds the four install taps, 1 the four remove taps, so the script
  // plays screws[1] first.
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
)S" + CaseViewScripts{c}.Pick("CaseParts", "AeroMGlass", true) +
                        Tap("Glass Slot/Install") + Lit("Glass Slot/AeroMGlass/Screw 0/Install", true) +
                        "expect pref \"GlassInstallOnCase: 1\" 0\n" + screws[0] + R"S(
expect pref "GlassInstallOnCase: 1" 1
expect pref AeroMGlassItemCount 0
expect active HUD/CaseActions true
)S",
                        "");
  EXPECT_EQ(play.exitCode, 0) << play.output;
}

// Cover stock runs 0, 1, 2, 1, 0. One press of Remove serves both covers and one pick refits both,
// while the USB mounts go dark after one drive although another is in stock.
TEST_F(CoverScenarioTest, SlotCoversComeOffInRemoveModeAndBackFromTheInventoryAndADriveGoesIntoAFreePort) {
  ASSERT_EQ(Play("pref set text \"CaseInstallOnTable: 1\" AeroM\n", "").exitCode, 0);
  // These ports hang under the front panel, not directly under the case like the USB slots, yet
  // one picked drive lights both kinds.
  const std::string front = "Front Panel Slot/AeroMFrontPanel/";
  // The slot covers are at the back: the view turns round to them, and back to the front ports.
  RunResult play = Play("tap \"" + c + "/Colider\"\nframes 5\npress HUD/CaseActions/Remove\nframes 5\n" +
                        TurnTheView(180) + Lit("PCI Slot 0/Remove", true) + Tap("PCI Slot 0/Remove") + R"S(
expect pref "0PCIInstallOnCase: 1" 0
expect pref AeroMPCIItemCount 1
expect missing "Tables/Table 1/CaseTransform/AeroM(Clone)/PCI Slot 0/AeroMPCI"
)S" + Lit("PCI Slot 1/Remove", true) + Tap("PCI Slot 1/Remove") + R"S(
expect pref "1PCIInstallOnCase: 1" 0
expect pref AeroMPCIItemCount 2
expect active HUD/CaseActions true
)S" + CaseViewScripts{c}.Pick("CaseParts", "AeroMPCI", true) +
                        Lit("PCI Slot 0/Install", true) + Lit("PCI Slot 1/Install", true) +
                        Tap("PCI Slot 0/Install") + R"S(
expect pref "0PCIInstallOnCase: 1" 1
expect pref AeroMPCIItemCount 1
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)/PCI Slot 0/AeroMPCI"
)S" + Lit("PCI Slot 1/Install", true) + Tap("PCI Slot 1/Install") + R"S(
expect pref AeroMPCIItemCount 0
expect active HUD/CaseActions true
)S" + CaseViewScripts{c}.Pick("Storage", "USBDrive") +
                        Lit("USB Slot 0/Install", true) + Lit("USB Slot 1/Install", true) +
                        Lit(front + "USB Port 0/Install", true) + TurnTheView(-180) + Tap("USB Slot 1/Install") + R"S(
expect pref "1USBInstallInCase: 1" 1
expect pref USBDriveItemCount 1
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)/USB Slot 1/USBDrive"
expect active HUD/CaseActions true
)S" + Lit("USB Slot 0/Install", false) + Lit(front + "USB Port 0/Install", false),
                        "");
  EXPECT_EQ(play.exitCode, 0) << play.output;

  // Checking slot 1 for both parts shows that the slot number is restored too, not just the part.
  RunResult restart = Play(R"S(
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)/PCI Slot 1/AeroMPCI"
expect exists "Tables/Table 1/CaseTransform/AeroM(Clone)/USB Slot 1/USBDrive"
)S", "");
  EXPECT_EQ(restart.exitCode, 0) << restart.output;
}

}  // namespace
}  // namespace kb::test
