// The game binary in a real window under a virtual display, as CI sees it.

#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "tests/app/RunnerFixture.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

// A saved picture, rows from the top as the file has them.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  const unsigned char* At(int x, int y) const { return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
  int Brightness(int x, int y) const {
    const unsigned char* p = At(x, y);
    return (p[0] + p[1] + p[2]) / 3;
  }
  // The middle brightness of a block given in fractions of the picture.
  int MedianBrightness(double left, double top, double right, double bottom) const {
    std::vector<int> values;
    for (int y = static_cast<int>(top * height); y < static_cast<int>(bottom * height); ++y)
      for (int x = static_cast<int>(left * width); x < static_cast<int>(right * width); ++x)
        values.push_back(Brightness(x, y));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
  }
};

std::optional<Picture> LoadPicture(const fs::path& file) {
  Picture picture;
  int channels = 0;
  unsigned char* pixels = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3);
  if (!pixels) return std::nullopt;
  picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 3);
  stbi_image_free(pixels);
  return picture;
}

class WindowScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named by the process too, so two test runs at once keep out of each other's folders.
    dir_ = fs::temp_directory_path() / ("kb_window_screenshot_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The game binary in a 1280x720 window with a fresh data folder; its exit code. What it
  // says goes to log.txt. A later --draw-every in `args` holds over the usual one.
  int RunGame(const std::string& args, const std::string& size = "1280x720") const {
    const std::string command = std::string("xvfb-run -a -s '-screen 0 1280x1280x24' '") + KB_BINARY +
                                "' --window " + size + test::kDrawWhatMatters + " --data-dir '" + (dir_ / "data").string() + "' " + args + " > '" +
                                Log().string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path Log() const { return dir_ / "log.txt"; }
  // The script's failures in what the game said.
  std::string Said() const {
    std::ifstream in(Log());
    std::string line, failures;
    while (std::getline(in, line))
      if (line.find(".txt:") != std::string::npos) failures += line + "\n";
    return failures;
  }

  fs::path dir_;
};

TEST_F(WindowScreenshot, SandboxShowsItsLitInstallHighlightInTheInstallColour) {
  const fs::path file = dir_ / "out.png";
  ASSERT_EQ(RunGame("--scene Sandbox --screenshot '" + file.string() + "' --frames 60"), 0) << "see " << Log();

  const std::optional<Picture> picture = LoadPicture(file);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 1280);
  EXPECT_EQ(picture->height, 720);
  std::set<int> colours;
  // The fan slot sits 0.4 m below the camera 3 m ahead: just under the middle of the picture.
  int green = 0;
  for (int y = 0; y < picture->height; ++y)
    for (int x = 0; x < picture->width; ++x) {
      const unsigned char* p = picture->At(x, y);
      colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
      const bool nearSlot = std::abs(x - 640) < 60 && std::abs(y - 443) < 60;
      green += nearSlot && p[1] > 170 && p[0] < 110 && p[2] < 130;  // the pass colour (0.2, 1, 0.3), pulsing
    }
  EXPECT_GT(colours.size(), 20u) << "the picture is blank";
  EXPECT_GT(green, 50) << "no install outline around the fan slot";
}

// The screen is reached by playing: the script walks to a table and taps the place for a case.
TEST_F(WindowScreenshot, AScriptPlaysInTheWindowAndPicturesTheInventoryItOpens) {
  const fs::path file = dir_ / "inventory.png";
  const fs::path script = dir_ / "script.txt";
  std::ofstream(script) << "joystick 0 1 200\n"
                           "frames 3\n"
                           "tap \"Tables/Table 1/PutCaseOutline\"\n"
                           "frames 10\n"
                           "expect active HUD/Inventory true\n"
                           "screenshot \""
                        << file.string() << "\"\n";
  ASSERT_EQ(RunGame("--scene Workshop --script '" + script.string() + "'"), 0) << "see " << Log();

  const std::optional<Picture> picture = LoadPicture(file);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width, 1280);
  ASSERT_EQ(picture->height, 720);
  // The screen's nearly opaque dark panel lies over the whole room.
  int dark = 0;
  for (int y = 0; y < picture->height; ++y)
    for (int x = 0; x < picture->width; ++x) dark += picture->Brightness(x, y) < 50;
  EXPECT_GT(dark, picture->width * picture->height * 6 / 10) << "the inventory's panel does not cover the screen";
  // The page buttons' column on the left is lighter than the empty part of the page beside it.
  const int menu = picture->MedianBrightness(0.0, 0.3, 0.2, 0.8);
  const int page = picture->MedianBrightness(0.5, 0.55, 0.9, 0.85);
  EXPECT_GT(menu, page + 5) << "no page button column on the left (column " << menu << ", page " << page << ")";
  EXPECT_LT(menu, 80) << "the column is not part of the dark screen";
}

// A built computer seen through its glass: the case is walked up to, its view opened with a
// tap and turned to the glass side, once with a board, a power supply and fans in it and
// once empty. Where the board stands the glass shows its green; the empty case shows none.
TEST_F(WindowScreenshot, TheBoardShowsThroughTheGlassOfAFilledCase) {
  const auto picture = [&](const std::string& name, const std::string& parts) {
    const fs::path file = dir_ / (name + ".png");
    const fs::path script = dir_ / (name + ".txt");
    std::ofstream(script) << "pref clear\npref set text \"CaseInstallOnTable: 1\" AeroM\n" << parts
                          << "scene Workshop\n"
                             "joystick 0 1 200\n"
                             "frames 3\n"
                             "tap \"Tables/Table 1/CaseTransform/AeroM(Clone)/Colider\"\n"
                             "wait 1\n"
                             "drag 140 640 1040 640 20\n"
                             "drag 140 640 1040 640 20\n"
                             "drag 140 640 540 640 20\n"
                             "wait 2.5\n"
                             "screenshot \""
                          << file.string() << "\"\n";
    EXPECT_EQ(RunGame("--scene Workshop --script '" + script.string() + "'"), 0) << "see " << Log();
    return LoadPicture(file);
  };
  const std::optional<Picture> filled = picture("filled", R"S(pref set int "PSUInstall: 1" 1
pref set text InstalledPSUName1 Volt650Bronze
pref set int "MotherboardInstall: 1" 1
pref set text InstalledMotherboardName1 ForgeB4
pref set int "0Fan120Install: 1" 1
pref set text 0InstalledFan120Name1 Whirl120RGB
pref set int "2Fan120Install: 1" 1
pref set text 2InstalledFan120Name1 Whirl120
)S");
  const std::optional<Picture> empty = picture("empty", "");
  ASSERT_TRUE(filled && empty);
  ASSERT_EQ(filled->width, empty->width);
  // The case stands in the left half, beside the buttons; the board's PCB is a dark green.
  const auto boardGreen = [](const Picture& p, int x, int y) {
    const unsigned char* c = p.At(x, y);
    return c[1] > c[0] + 3 && c[1] > c[2] + 3;
  };
  int green[2] = {0, 0}, changed = 0;
  for (int y = 0; y < filled->height; ++y)
    for (int x = 0; x < filled->width / 2; ++x) {
      green[0] += boardGreen(*filled, x, y);
      green[1] += boardGreen(*empty, x, y);
      changed += std::abs(filled->Brightness(x, y) - empty->Brightness(x, y)) > 6;
    }
  EXPECT_GT(green[0], 5000) << "the board does not show through the glass";
  EXPECT_LT(green[1], 1000) << "the empty case shows green";
  EXPECT_GT(changed, 5000) << "the filled case looks like the empty one";
}

// A computer switched on at the middle table: the player enters its monitor, taps the lock
// screen where it shows on the monitor's face, and the desktop stands on the monitor in the room.
TEST_F(WindowScreenshot, TheDesktopComesUpOnTheMonitorInTheRoom) {
  const fs::path setup = dir_ / "setup.txt";
  std::ofstream(setup) << test::CompleteComputerKeys(1);
  ASSERT_EQ(RunGame("--script '" + setup.string() + "'"), 0) << "see " << Log();
  const fs::path desk = dir_ / "desk.png", room = dir_ / "room.png";
  const fs::path script = dir_ / "script.txt";
  std::ofstream(script) << "joystick 0 1 200\nframes 3\n"
                           "tap \"Tables/Table 1/CaseTransform/AeroM(Clone)/Colider\"\nframes 5\n"
                           "expect field \"Tables/Table 1\" Table ignoreComponentsMising false\n"
                           "press HUD/CaseActions/Power\nwait 13\n"
                           "press HUD/CaseActions/Back\nframes 80\n"
                           "tap \"Tables/Table 1/Monitor Place/Monitor\"\nframes 90\n"
                           "touch 640 300\nwait 5.5\n"
                           "expect active \"Tables/Table 1/Monitor Place/Monitor/Screen/MonitorScreen(Clone)/OS/LockScreen\" false\n"
                           "screenshot \"" << desk.string() << "\"\n"
                           "press HUD/MonitorScreen/Back\nframes 90\n"
                           "screenshot \"" << room.string() << "\"\n";
  ASSERT_EQ(RunGame("--script '" + script.string() + "'"), 0) << "see " << Log();

  // The desktop's blue as a lit screen shows it: blue over red, and bright against the wall
  // the same light falls on (the desktop paints a mid blue, about half as bright as the wall).
  // A dark or empty face fails either way.
  const auto desktopBlue = [](const Picture& p, int x, int y, int wall) {
    const unsigned char* c = p.At(x, y);
    return c[2] > c[0] + 50 && c[2] * 2 > wall;
  };
  // Entered, the monitor fills most of the view: the desktop's blue above its dark task bar.
  const std::optional<Picture> entered = LoadPicture(desk);
  ASSERT_TRUE(entered);
  const int wallBeside = entered->MedianBrightness(0.02, 0.3, 0.12, 0.8);
  EXPECT_TRUE(desktopBlue(*entered, 700, 300, wallBeside)) << "no desktop blue in the middle of the monitor";
  EXPECT_LT(entered->MedianBrightness(0.55, 0.845, 0.75, 0.865), 80) << "no task bar along the desktop's foot";
  // Back in the room, the monitor on the right of the table still shows it.
  const std::optional<Picture> inRoom = LoadPicture(room);
  ASSERT_TRUE(inRoom);
  const int wallAbove = inRoom->MedianBrightness(0.64, 0.46, 0.9, 0.55);
  int blue = 0;
  for (int y = 430; y < 620; ++y)
    for (int x = 820; x < 1150; ++x) blue += desktopBlue(*inRoom, x, y, wallAbove);
  EXPECT_GT(blue, 330 * 190 * 3 / 4) << "the monitor in the room does not show the desktop as a lit screen (wall "
                                     << wallAbove << ")";
}

// The themed screens a player meets, on a phone held sideways and upright: the main menu
// with the last computer on show, the pause screen, the case view and the inventory opened
// from it. The case view's buttons have round corners; upright, the inventory's cards span
// the screen's width. With KB_SCREENSHOT_DIR set the pictures are kept there.
TEST_F(WindowScreenshot, TheThemedScreensSidewaysAndUpright) {
  const char* keep = std::getenv("KB_SCREENSHOT_DIR");
  for (const auto& [size, width, height] : {std::tuple{"1280x720", 1280, 720}, std::tuple{"405x900", 405, 900}}) {
    SCOPED_TRACE(size);
    const auto file = [&, size = size](const std::string& screen) { return dir_ / (screen + "_" + size + ".png"); };
    const fs::path script = dir_ / "themed.txt";
    std::ofstream(script) << "pref clear\n"
                             "pref set text \"CaseInstallOnTable: 1\" AeroM\n"
                             "pref set int \"PSUInstall: 1\" 1\npref set text InstalledPSUName1 Volt650Bronze\n"
                             "pref set int \"MotherboardInstall: 1\" 1\npref set text InstalledMotherboardName1 ForgeB4\n"
                             "pref set int LastTurnedPCIndex 1\npref set int SaveRoom 2\n"
                             "scene MainMenu\nwait 1.5\nscreenshot \"" << file("menu").string() << "\"\n"
                             "scene Workshop\nframes 5\npress HUD/Tutorial/Canvas/Window/Close\nframes 10\n"
                             "press HUD/PlayerController/PauseButton\nframes 20\n"
                             "screenshot \"" << file("pause").string() << "\"\n"
                             "press HUD/PauseScreen/Pause/Menu/Resume\nframes 10\n"
                             "joystick 0 1 200\nframes 3\ntap \"Tables/Table 1/CaseTransform/AeroM(Clone)/Colider\"\n"
                             "wait 2\nscreenshot \"" << file("case").string() << "\"\n"
                             "press HUD/CaseActions/Install\nframes 30\n"
                             "screenshot \"" << file("inventory").string() << "\"\n";
    ASSERT_EQ(RunGame("--scene Workshop --script '" + script.string() + "'", size), 0) << Said();
    for (const char* screen : {"menu", "pause", "case", "inventory"}) {
      const std::optional<Picture> picture = LoadPicture(file(screen));
      ASSERT_TRUE(picture) << screen;
      EXPECT_EQ(picture->width, width);
      EXPECT_EQ(picture->height, height);
      std::set<int> colours;
      for (int y = 0; y < picture->height; y += 3)
        for (int x = 0; x < picture->width; x += 3) colours.insert(picture->Brightness(x, y));
      EXPECT_GT(colours.size(), 20u) << screen << " is blank";
      if (keep) fs::copy_file(file(screen), fs::path(keep) / file(screen).filename(), fs::copy_options::overwrite_existing);
    }
    // The Power button, at the bottom right: its corner shows what lies behind, its edge is the button.
    const std::optional<Picture> view = LoadPicture(file("case"));
    const float scale = std::min(width / 1280.0f, height / 720.0f) * (width < height ? 1280.0f / 720 : 1);
    const int left = static_cast<int>(width - 250 * scale) + 1, top = static_cast<int>(height - 92 * scale) + 1;
    EXPECT_GT(std::abs(view->Brightness(left, top) - view->Brightness(static_cast<int>(width - 140 * scale), top + 3)), 25)
        << "the Power button's corner is not round";
    if (width < height) {
      // The card's face spans the screen above the list's empty rest.
      const std::optional<Picture> list = LoadPicture(file("inventory"));
      EXPECT_GT(list->MedianBrightness(0.1, 0.2, 0.9, 0.23), list->MedianBrightness(0.1, 0.6, 0.9, 0.63) + 8)
          << "the first card does not span the upright screen";
    }
  }
}

// A complete computer switched on and turned to its glass side in the case view: the lamp over
// the table lights the inside, so the board and its parts read in the picture.
TEST_F(WindowScreenshot, TheInsideOfASwitchedOnComputerIsLitInTheCaseView) {
  const fs::path setup = dir_ / "setup.txt";
  std::ofstream(setup) << test::CompleteComputerKeys(1);
  ASSERT_EQ(RunGame("--script '" + setup.string() + "'"), 0) << "see " << Log();
  const fs::path file = dir_ / "on.png", script = dir_ / "script.txt";
  std::ofstream(script) << "joystick 0 1 200\nframes 3\n"
                           "tap \"Tables/Table 1/CaseTransform/AeroM(Clone)/Colider\"\nframes 5\n"
                           "press HUD/CaseActions/Power\nwait 13\n"
                           "drag 140 640 1040 640 20\ndrag 140 640 1040 640 20\ndrag 140 640 540 640 20\nwait 2.5\n"
                           "screenshot \"" << file.string() << "\"\n";
  ASSERT_EQ(RunGame("--script '" + script.string() + "'"), 0) << "see " << Log();
  const std::optional<Picture> picture = LoadPicture(file);
  ASSERT_TRUE(picture);
  // The case stands on the left; its board fills the middle of the glass.
  const int inside = picture->MedianBrightness(0.25, 0.3, 0.37, 0.55);
  EXPECT_GT(inside, 35) << "the inside of the case is dark";
}

// A wait drawn only at its end loses nothing the renderer keeps between frames and brings up
// to date on change (the render list, the monitor's canvas picture, the room's cube map): the
// same play pictured with every frame drawn and with a wait's frames drawn only now and then
// shows the same room as the player walks up, in the case view turned by a drag, once the
// computer is on and when the booting monitor is in view.
TEST_F(WindowScreenshot, AWaitDrawnOnlyNowAndThenPicturesWhatEveryFrameDrawnShows) {
  const auto play = [&](const std::string& name, int drawEvery) {
    const fs::path script = dir_ / (name + ".txt");
    std::ofstream(script) << "pref clear\n" << test::CompleteComputerKeys(1) << "scene Workshop\n"
                          << "joystick 0 1 200\nframes 3\nscreenshot \"" << (dir_ / (name + "_walked.png")).string()
                          << "\"\ntap \"Tables/Table 1/CaseTransform/AeroM(Clone)/Colider\"\nwait 1\n"
                          << "drag 20 160 300 160 20\n"
                          << "screenshot \"" << (dir_ / (name + "_case.png")).string() << "\"\n"
                          << "press HUD/CaseActions/Power\nwait 3\n"
                          << "screenshot \"" << (dir_ / (name + "_on.png")).string() << "\"\n"
                          << "press HUD/CaseActions/Back\nwait 2\n"
                          << "screenshot \"" << (dir_ / (name + "_room.png")).string() << "\"\n";
    EXPECT_EQ(RunGame("--scene Workshop --draw-every " + std::to_string(drawEvery) + " --script '" +
                          script.string() + "'", "320x180"), 0) << Said();
  };
  play("every", 1);
  play("skipping", 45);
  for (const char* step : {"walked", "case", "on", "room"}) {
    SCOPED_TRACE(step);
    const std::optional<Picture> every = LoadPicture(dir_ / (std::string("every_") + step + ".png"));
    const std::optional<Picture> skipping = LoadPicture(dir_ / (std::string("skipping_") + step + ".png"));
    ASSERT_TRUE(every && skipping);
    ASSERT_EQ(every->width, skipping->width);
    ASSERT_EQ(every->height, skipping->height);
    std::set<int> colours;
    int differ = 0;
    for (int y = 0; y < every->height; ++y)
      for (int x = 0; x < every->width; ++x) {
        colours.insert(every->Brightness(x, y));
        const unsigned char *a = every->At(x, y), *b = skipping->At(x, y);
        differ += std::abs(a[0] - b[0]) > 12 || std::abs(a[1] - b[1]) > 12 || std::abs(a[2] - b[2]) > 12;
      }
    EXPECT_GT(colours.size(), 20u) << "the picture is blank";
    EXPECT_LT(differ, every->width * every->height / 200) << "the pictures differ in " << differ << " pixels";
  }
}

}  // namespace
}  // namespace kb
