// The part models in the game's window under a virtual display, in landscape and portrait:
// the room with a complete computer on a table, its case view turned to the open side, and
// the inventory it opens. Every model the pictures show loads (no part falls back to its
// stand-in box). With KB_KEEP_SCREENSHOTS naming a folder, the pictures are copied there
// to be looked at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include <stb/stb_image.h>

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

// A window size, the drags that turn the case view to the glass side (2200 pixels sideways
// in all, near the bottom of the screen, clear of the buttons), and what is pressed in the
// inventory before its picture (the portrait menu is laid out on its own).
struct Orientation {
  const char* name;
  const char* size;
  const char* drags;
  const char* inventory;
};
void PrintTo(const Orientation& o, std::ostream* out) { *out << o.size; }

class ModelScreenshotTest : public RunnerFixture, public ::testing::WithParamInterface<Orientation> {};

// A computer with a part of every kind that fits the case, its glass off.
constexpr const char* kSavedComputer = R"S(
pref set text "CaseInstallOnTable: 1" AeroM
pref set int "GlassInstallOnCase: 1" 0
pref set int "PSUInstall: 1" 1
pref set text InstalledPSUName1 Volt650Bronze
pref set int "MotherboardInstall: 1" 1
pref set text InstalledMotherboardName1 ForgeB4
pref set int "CPUInstall: 1" 1
pref set text InstalledCPUName1 KoraQ5Plus
pref set int "TermalPasteInstall: 1" 1
pref set int "CPUFanInstall: 1" 1
pref set text InstalledCPUFanName1 Breeze120
pref set int "0RAMInstall: 1" 1
pref set text 0InstalledRAMName1 Pulse16GBDDR4RGB
pref set int "1RAMInstall: 1" 1
pref set text 1InstalledRAMName1 Pulse16GBDDR4RGB
pref set int "0GPUInstall: 1" 1
pref set text 0InstalledGPUName1 VertexV6Pro
pref set int "0M2Install: 1" 1
pref set text 0InstalledM2Name1 Streak1TB
pref set int "0SSDInstall: 1" 1
pref set text 0InstalledSSDName1 Rapid480
pref set int "2Fan120Install: 1" 1
pref set text 2InstalledFan120Name1 Whirl120
)S";

std::size_t ColoursIn(const fs::path& picture, int& width, int& height) {
  int channels = 0;
  unsigned char* pixels = stbi_load(picture.string().c_str(), &width, &height, &channels, 3);
  if (!pixels) return 0;
  std::set<int> colours;
  for (int i = 0; i < width * height; ++i) colours.insert(pixels[3 * i] << 16 | pixels[3 * i + 1] << 8 | pixels[3 * i + 2]);
  stbi_image_free(pixels);
  return colours.size();
}

TEST_P(ModelScreenshotTest, TheRoomAndTheCaseViewShowTheModels) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  ASSERT_EQ(Play(kSavedComputer, "").exitCode, 0);
  const std::string size = GetParam().size;
  const fs::path room = dir_ / ("room-" + size + ".png"), view = dir_ / ("case-" + size + ".png"),
                 inventory = dir_ / ("inventory-" + size + ".png");
  const fs::path script = dir_ / "window.txt";
  const std::string c = "Tables/Table 1/CaseTransform/AeroM(Clone)";
  std::ofstream(script) << "expect exists \"" << c << "/Motherboard Slot/ForgeB4/Cooler Slot/Breeze120\"\n"
                        << "frames 3\nscreenshot \"" << room.string() << "\"\njoystick 0 1 200\nframes 3\n"
                        << "tap \"" << c << "/Colider\"\nwait 1\n"
                        << GetParam().drags << "wait 2.5\n"
                        << "screenshot \"" << view.string() << "\"\n"
                        << "press HUD/CaseActions/Install\nframes 20\nexpect active HUD/Inventory true\n"
                        << GetParam().inventory << "frames 20\n"
                        << "screenshot \"" << inventory.string() << "\"\n";
  const fs::path log = dir_ / "log.txt";
  ASSERT_TRUE(PlayInWindow(script, size)) << "see " << log;

  std::stringstream lines;
  lines << std::ifstream(log).rdbuf();
  EXPECT_EQ(lines.str().find("drawn as its primitive"), std::string::npos) << lines.str();
  const char* keep = std::getenv("KB_KEEP_SCREENSHOTS");
  for (const fs::path& picture : {room, view, inventory}) {
    int width = 0, height = 0;
    EXPECT_GT(ColoursIn(picture, width, height), 200u) << picture << " is blank";
    EXPECT_EQ(std::to_string(width) + "x" + std::to_string(height), size) << picture;
    if (keep && *keep) {
      fs::create_directories(keep);
      fs::copy_file(picture, fs::path(keep) / picture.filename(), fs::copy_options::overwrite_existing);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, ModelScreenshotTest,
    ::testing::Values(
        Orientation{"Landscape", "1280x720", "drag 140 640 1040 640 20\ndrag 140 640 1040 640 20\ndrag 140 640 540 640 20\n",
                    "press \"HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/Motherboards\"\n"},
        Orientation{"Portrait", "720x1280",
                    "drag 60 900 660 900 20\ndrag 60 900 660 900 20\ndrag 60 900 660 900 20\ndrag 60 900 460 900 20\n",
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb::test
