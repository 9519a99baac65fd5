// The laptop as the player uses it: a USB drive from stock plugged into a port from the
// laptop's base view, still there after a restart beside the drive an older save kept; then
// at its screen the power button with the BIOS toggle boots into the BIOS, and a plain boot
// ends on the laptop's own lock screen and desktop.

#include <unistd.h>

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

constexpr const char* kLaptop = "\"Laptop Desk/Laptop Place/Laptop";

std::string Laptop(const std::string& rest) { return kLaptop + rest + "\""; }
std::string Screen(const std::string& rest) { return Laptop("/Lid/Screen/LaptopScreen" + rest); }

// From the start, to the left wall's desk, turned to face the laptop and looking down at it.
constexpr const char* kWalkToLaptop = R"S(
joystick -1 0 100
joystick 0 1 60
drag 1200 400 300 400 30
drag 640 600 640 300 20
frames 5
)S";

class LaptopScenarioTest : public RunnerFixture {};

TEST_F(LaptopScenarioTest, ADrivePluggedInStaysAfterARestartAndTheLaptopBootsToBiosAndToItsDesktop) {
  // A save from before remembers one drive by the port alone.
  ASSERT_EQ(Play("pref set int LaptopUSBPort 0\npref set int USBDriveItemCount 2\n", "").exitCode, 0);

  std::string first = kWalkToLaptop;
  first += "expect exists " + Laptop("/USB Port 0/USBDrive") + "\n";
  first += "expect nopref LaptopUSBPort\nexpect pref 0LaptopUSBPort 1\n";
  first += "tap " + Laptop("/Base") + "\nframes 90\nexpect active HUD/LaptopActions true\n";
  first += R"S(press HUD/LaptopActions/Install
frames 5
drag 150 150 150 600 20
press "HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/Storage"
frames 3
press "HUD/Inventory/Panel/Pages/Canvas: Storage/Scroll View/Content/USBDrive/SelectButton"
frames 5
expect active HUD/TouchOnComponentLaptop true
)S";
  first += "expect active " + Laptop("/USB Port 0/Install") + " false\n";
  first += "tap " + Laptop("/USB Port 1/Install") + "\nframes 5\n";
  first += "expect exists " + Laptop("/USB Port 1/USBDrive") + "\n";
  first += "expect pref 1LaptopUSBPort 1\nexpect pref USBDriveItemCount 1\nexpect active HUD/LaptopActions true\n";
  RunResult run = Play(first, "");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::string second = kWalkToLaptop;
  second += "expect exists " + Laptop("/USB Port 0/USBDrive") + "\n";
  second += "expect exists " + Laptop("/USB Port 1/USBDrive") + "\n";
  second += "expect pref USBDriveItemCount 1\n";
  // At the screen: the BIOS toggle during the first seconds ends the boot in the BIOS.
  second += "tap " + Laptop("/Lid") + "\nframes 90\nexpect active HUD/LaptopScreen true\n";
  second += "press " + Screen("/Controls/Power") + "\nwait 1\n";
  second += "press " + Screen("/Controls/BIOS Toggle") + "\n";
  second += "expect text " + Screen("/Controls/Power/Label") + " BIOS\nwait 6.5\n";
  second += "expect active " + Screen("/Display/BIOS") + " true\n";
  second += "expect active " + Screen("/Display/System/OS/LockScreen") + " false\n";
  second += "expect text " + Screen("/Display/BIOS/Pages/Main/Row CpuThreadNumb/CpuThreadNumb") + " " +
            std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + "\n";
  // Power leaves the BIOS, and a plain boot ends on the lock screen, then the desktop.
  second += "press " + Screen("/Controls/Power") + "\nframes 3\n";
  second += "expect active " + Screen("/Display/BIOS") + " false\n";
  second += "press " + Screen("/Controls/Power") + "\nwait 13.5\n";
  second += "expect active " + Screen("/Display/System/OS/LockScreen") + " true\n";
  second += "expect active " + Screen("/Display/BIOS") + " false\n";
  second += "press " + Screen("/Display/System/OS/LockScreen/Continue") + "\nwait 5.5\n";
  second += "expect active " + Screen("/Display/System/OS/LockScreen") + " false\n";
  second += "expect active " + Screen("/Display/System/OS/Desktop") + " true\n";
  second += "expect field " + Screen("/Display/System/OS/Desktop") + " LaptopDesktop isLaptop true\n";
  // The laptop has no table, so the benchmark has nothing to run on.
  second += "press " + Screen("/Display/System/OS/Desktop/Icons/Benchmark") + "\nframes 3\n";
  second += "expect text " + Screen("/Display/System/OS/Desktop/Programs/BenchmarkWindow(Clone)/Window/Content/Info/CPU Name") +
            " None\n";
  second += "press HUD/LaptopScreen/Back\nframes 90\nexpect active HUD/PlayerController true\n";
  run = Play(second, "");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
}  // namespace kb::test
