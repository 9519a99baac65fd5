// A complete computer switched on in the game's window under a virtual display: its saved
// parts come back, the power button starts it with every debug flag off, and the picture of
// the running computer is taken.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

class ComputerScreenshotTest : public RunnerFixture {};

// Everything of a running computer, as the keys of table 1 name it: the liquid cooler's
// radiator in the top mount, lit memory, a graphics card, a drive and lit case fans.
constexpr const char* kSavedComputer = R"S(
pref set text "CaseInstallOnTable: 1" AeroM
pref set int "GlassInstallOnCase: 1" 0
pref set int "SidePanelInstallOnCase: 1" 0
pref set int "PSUInstall: 1" 1
pref set text InstalledPSUName1 Volt650Bronze
pref set int "MotherboardInstall: 1" 1
pref set text InstalledMotherboardName1 ForgeB4
pref set int "CPUInstall: 1" 1
pref set text InstalledCPUName1 KoraQ5Plus
pref set int "TermalPasteInstall: 1" 1
pref set int "CPUFanInstall: 1" 1
pref set text InstalledCPUFanName1 Riptide240RGB
pref set int 1Riptide240RGBRadiatorSlot 0
pref set int "0RAMInstall: 1" 1
pref set text 0InstalledRAMName1 Pulse16GBDDR4RGB
pref set int "0GPUInstall: 1" 1
pref set text 0InstalledGPUName1 NovaN7Ultra
pref set int "0PCIInstallOnCase: 1" 0
pref set int "1PCIInstallOnCase: 1" 0
pref set int "0M2Install: 1" 1
pref set text 0InstalledM2Name1 Streak1TB
pref set int "2Fan120Install: 1" 1
pref set text 2InstalledFan120Name1 Whirl120RGB
)S";

TEST_F(ComputerScreenshotTest, TheCompleteComputerSwitchedOnIsPictured) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  ASSERT_EQ(Play(kSavedComputer, "").exitCode, 0);
  const fs::path picture = dir_ / "on.png";
  const fs::path script = dir_ / "window.txt";
  const std::string c = "Tables/Table 1/CaseTransform/AeroM(Clone)";
  std::ofstream(script) << "expect exists \"" << c << "/Radiator240 Slot 0/Radiator\"\n"
                        << "expect exists \"" << c << "/Motherboard Slot/ForgeB4/Cooler Slot/Riptide240RGB/Tube 1\"\n"
                        << "joystick 0 1 200\nframes 3\ntap \"" << c << "/Colider\"\nframes 10\n"
                        << "drag 700 300 300 300 30\nframes 30\n"
                        << "expect field \"Tables/Table 1\" Table ignoreComponentsMising false\n"
                        << "press HUD/CaseActions/Power\nframes 90\nexpect pref LastTurnedPCIndex 1\n"
                        << "screenshot \"" << picture.string() << "\"\n";
  ASSERT_TRUE(PlayInWindow(script)) << "see " << (dir_ / "log.txt");

  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(picture.string().c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  std::set<int> colours;
  for (int i = 0; i < width * height; ++i) colours.insert(pixels[3 * i] << 16 | pixels[3 * i + 1] << 8 | pixels[3 * i + 2]);
  stbi_image_free(pixels);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 720);
  EXPECT_GT(colours.size(), 200u) << "the picture is blank";
}

}  // namespace
}  // namespace kb::test
