// The computer on a table as the player uses it: switched on, booted with its board maker's
// logo, unlocked on its monitor, its customiser setting a name and a wallpaper that come back
// after a restart, while another table's computer keeps its own.

#include <regex>

#include "engine/assets/ImageFile.h"
#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

class MonitorScenarioTest : public RunnerFixture {
 protected:
  // A complete computer on tables 1 and 2, as the player would have built it.
  void SetUp() override {
    RunnerFixture::SetUp();
    std::string setup = CompleteComputerKeys(1) + CompleteComputerKeys(2);
    setup += "pref set text OS_UserName_2 Bob\n";
    ASSERT_EQ(Play(setup, "").exitCode, 0);
    fs::create_directories(dir_ / "data" / "Pictures");
    Texture sunset(64, 40, 0xff2080f0u);
    ASSERT_TRUE(WritePngFile(sunset, dir_ / "data" / "Pictures" / "sunset.png"));
  }
};

constexpr const char* kScreen = "\"Tables/Table 1/Monitor Place/Monitor/Screen/MonitorScreen(Clone)";

// Walks to the middle table, opens its case view and presses the power button, every debug
// flag off.
constexpr const char* kSwitchOnMiddleTable = R"S(
joystick 0 1 200
frames 3
tap "Tables/Table 1/CaseTransform/AeroM(Clone)/Colider"
frames 5
expect field "Tables/Table 1" Table ignoreComponentsMising false
expect field Systems Inventory debug false
press HUD/CaseActions/Power
frames 2
)S";

// Leaves the case view and enters the monitor once the system is up.
constexpr const char* kEnterMiddleMonitor = R"S(
press HUD/CaseActions/Back
frames 80
tap "Tables/Table 1/Monitor Place/Monitor"
frames 90
expect active HUD/MonitorScreen true
expect active HUD/PlayerController false
)S";

std::string Screen(const std::string& rest) { return kScreen + rest + "\""; }

TEST_F(MonitorScenarioTest, ANameAndAWallpaperSetOnTheComputerComeBackAfterARestart) {
  std::string first = kSwitchOnMiddleTable;
  first += "expect exists " + Screen("") + "\n";
  // The boot: the cursor blinks for 6 s, then the maker's logo.
  first += "wait 7.2\nexpect active " + Screen("/Boot/Logo") + " true\n";
  first += "expect field " + Screen("/Boot/Logo") + " Image sprite LogoForge\n";
  first += "expect active " + Screen("/OS") + " false\n";
  first += "wait 5.6\nexpect active " + Screen("/OS") + " true\n";
  first += kEnterMiddleMonitor;
  first += "expect text " + Screen("/OS/LockScreen/FirstStage/UserName") + " User\n";
  first += "press " + Screen("/OS/LockScreen/Continue") + "\nwait 5.5\n";
  first += "expect active " + Screen("/OS/LockScreen") + " false\n";
  first += "expect active " + Screen("/OS/Desktop") + " true\n";
  // Open the customiser and drag it by its title bar, up and to the left.
  first += "press " + Screen("/OS/Desktop/Icons/Customizer") + "\nframes 2\n";
  first += "expect children " + Screen("/OS/Desktop/TaskBar/Tasks") + " 2\n";
  first += "drag 640 546 540 600 10\nframes 2\n";
  first += "print fields " + Screen("/OS/Desktop/Programs/CustomizerWindow(Clone)/Window") + " RectTransform\n";
  const std::string customizer = "/OS/Desktop/Programs/CustomizerWindow(Clone)/Window/Content";
  first += "type " + Screen(customizer + "/Pages/User/Name") + " \"Ada\tLovelace\"\n";
  first += "expect pref OS_UserName_1 AdaLovelace\n";
  first += "press " + Screen(customizer + "/Menu/Menu 1") + "\nframes 2\n";
  first += "press " + Screen(customizer + "/Pages/Wallpaper/Change") + "\nframes 2\n";
  first += "press " + Screen(customizer + "/Gallery/Pictures/sunset.png") + "\nframes 2\n";
  first += "expect active " + Screen(customizer + "/Gallery") + " false\n";
  first += "expect log \"Picture shown: OS_Wallpaper_1 = pic_\"\n";
  first += "print pref OS_Wallpaper_1\n";
  // Back out of the monitor and switch off from the case view: the shutdown screen shows.
  first += R"S(
press HUD/MonitorScreen/Back
frames 80
tap "Tables/Table 1/CaseTransform/AeroM(Clone)/Colider"
frames 5
press HUD/CaseActions/Power
frames 2
)S";
  first += "expect active " + Screen("/Shutdown") + " true\nwait 2.1\nexpect missing " + Screen("") + "\n";
  RunResult run = Play(first, "");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::smatch moved;
  ASSERT_TRUE(std::regex_search(run.output, moved, std::regex(R"("anchoredPosition":\[(-?[0-9.e-]+),(-?[0-9.e-]+)\])")))
      << run.output;
  EXPECT_LT(std::stof(moved[1]), -50);  // to the left
  EXPECT_GT(std::stof(moved[2]), 20);   // and up
  std::smatch stored;
  ASSERT_TRUE(std::regex_search(run.output, stored, std::regex(R"(OS_Wallpaper_1 = (pic_[0-9a-f]{16}\.png))")));
  EXPECT_TRUE(fs::exists(dir_ / "data" / "Screen Pictures" / stored[1].str()));

  std::string second = kSwitchOnMiddleTable;
  second += "wait 13\n";
  second += "expect text " + Screen("/OS/LockScreen/FirstStage/UserName") + " AdaLovelace\n";
  second += "expect log \"Picture shown: OS_Wallpaper_1 = " + stored[1].str() + "\"\n";
  run = Play(second, "");
  EXPECT_EQ(run.exitCode, 0) << run.output;

  // The table to the right keeps its own user.
  run = Play(std::string(kWalkToRightTable) + R"S(
tap "Tables/Table 2/CaseTransform/AeroM(Clone)/Colider"
frames 5
expect field "Tables/Table 2" Table ignoreComponentsMising false
expect field Systems Inventory debug false
press HUD/CaseActions/Power
wait 13
expect text "Tables/Table 2/Monitor Place/Monitor/Screen/MonitorScreen(Clone)/OS/LockScreen/FirstStage/UserName" Bob
expect nolog "OS_Wallpaper_2"
)S", "");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
}  // namespace kb::test
