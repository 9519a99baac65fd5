#pragma once
// Plays scripts through the game binary in a fresh data folder per test.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace kb::test {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

// The window tests draw a wait's or a drag's frames only every second of game time and at
// its end: what they picture is the same, and drawing is nearly all a window run costs
// (docs/runner.md).
inline constexpr const char* kDrawWhatMatters = " --draw-every 60";

// In the workshop: walks up to the middle table and taps the place for a case, so the
// inventory opens to choose one.
inline constexpr const char* kOpenInventoryAtMiddleTable = R"S(
joystick 0 1 200
frames 3
tap "Tables/Table 1/PutCaseOutline"
frames 5
)S";

inline constexpr const char* kWalkToMiddleTable = R"S(
joystick 0 1 200
frames 3
)S";

// From the start, sideways to the left table and up to its edge, facing its case.
inline constexpr const char* kWalkToLeftTable = R"S(
joystick -1 0 96
joystick 0 1 200
frames 3
)S";

// From the start, sideways to the right table and up to its edge, facing its case.
inline constexpr const char* kWalkToRightTable = R"S(
joystick 1 0 96
joystick 0 1 200
frames 3
)S";

// Facing the second shelf unit: takes the computer off its first place and carries it to the
// right table's case place.
inline constexpr const char* kCarryFromShelfToRightTable = R"S(
tap "Shelves/Shelf 1/Place 0/PlaceOutline"
frames 3
expect exists "Player/Camera Tracker/Hands/AeroM(Clone)"
drag 1100 360 200 360 30
joystick -1 0 34
joystick 0 1 80
frames 3
tap "Tables/Table 2/PutCaseOutline"
frames 3
)S";

// At the middle table: switches its computer on from the case view, waits out the boot,
// enters the monitor and passes the lock screen, so the desktop shows.
inline constexpr const char* kUnlockMiddleComputer = R"S(
tap "Tables/Table 1/CaseTransform/AeroM(Clone)/Colider"
frames 5
press HUD/CaseActions/Power
wait 13
press HUD/CaseActions/Back
frames 80
tap "Tables/Table 1/Monitor Place/Monitor"
frames 90
press "Tables/Table 1/Monitor Place/Monitor/Screen/MonitorScreen(Clone)/OS/LockScreen/Continue"
wait 5.5
)S";

// In a case view: one finger drags along the top of the screen, away from the buttons,
// turning the view about the case by `degrees` (0.04 degrees a pixel, positive to the
// right: 180 shows the back); then the view settles.
// The stored keys that `print prefs` listed ("KEY = VALUE" lines) whose names start with one of
// the prefixes.
inline std::map<std::string, std::string> DumpedKeys(const std::string& output,
                                                     std::initializer_list<std::string_view> prefixes) {
  std::map<std::string, std::string> keys;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t equals = line.find(" = ");
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    for (std::string_view prefix : prefixes)
      if (key.starts_with(prefix)) keys[key] = line.substr(equals + 3);
  }
  return keys;
}

inline std::string TurnTheView(int degrees) {
  const int drags = (std::abs(degrees) + 39) / 40;
  const int pixels = degrees * 25 / drags;
  const int from = pixels > 0 ? 140 : 1140;
  std::string script;
  for (int i = 0; i < drags; ++i)
    script += "drag " + std::to_string(from) + " 640 " + std::to_string(from + pixels) + " 640 20\n";
  return script + "wait 2\n";
}

// Script lines for working on the case at `casePath` through its case view.
struct CaseViewScripts {
  std::string casePath;

  // Opens the inventory from the case actions and picks the item on its page, the menu
  // scrolled to its end (or, for the pages at the top, to its start).
  std::string Pick(const std::string& page, const std::string& item, bool nearTop = false) const {
    const std::string menu = "HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/";
    const std::string pages = "HUD/Inventory/Panel/Pages/";
    const std::string scroll = nearTop ? "drag 150 600 150 150 20" : "drag 150 150 150 600 20";
    return "press HUD/CaseActions/Install\nframes 5\n" + scroll + "\npress \"" + menu + page +
           "\"\nframes 3\npress \"" + pages + "Canvas: " + page + "/Scroll View/Content/" + item +
           "/SelectButton\"\nframes 5\n";
  }
  // Taps a highlight of the case and lets the part's move finish.
  std::string Tap(const std::string& highlight) const {
    return "tap \"" + casePath + "/" + highlight + "\"\nframes 60\n";
  }
  // In remove mode, one cover off; the glass comes off screw by screw.
  std::string TakeOff(const std::string& slot) const {
    std::string script = "press HUD/CaseActions/Remove\nframes 5\n" + Tap(slot + "/Remove");
    if (slot == "Glass Slot") script += Screws("Remove");
    return script;
  }
  // Each screw of the fitted glass, by its install or remove highlight.
  std::string Screws(const std::string& way) const {
    std::string script;
    for (int i = 0; i < 4; ++i) script += Tap("Glass Slot/" + Model() + "Glass/Screw " + std::to_string(i) + "/" + way);
    return script;
  }
  // The case's key: its object's name without "(Clone)".
  std::string Model() const {
    const std::string name = casePath.substr(casePath.rfind('/') + 1);
    return name.substr(0, name.find('('));
  }
};

// Script lines that store a computer on table `table` which switches on with every debug flag
// off: the case, a power supply, the board with its processor, paste, cooler and a memory
// module, and a drive to boot from.
inline std::string CompleteComputerKeys(int table) {
  const std::string t = std::to_string(table);
  std::string script;
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"CaseInstallOnTable: ", "AeroM"},
                                   {"InstalledPSUName", "Volt650Bronze"},
                                   {"InstalledMotherboardName", "ForgeB4"},
                                   {"InstalledCPUName", "KoraQ5Plus"},
                                   {"InstalledCPUFanName", "Breeze120"},
                                   {"0InstalledRAMName", "Pulse8GBDDR4"},
                                   {"0InstalledSSDName", "Rapid240"}})
    script += "pref set text \"" + key + t + "\" " + value + "\n";
  for (const char* key : {"PSUInstall: ", "MotherboardInstall: ", "CPUInstall: ", "TermalPasteInstall: ",
                          "CPUFanInstall: ", "0RAMInstall: ", "0SSDInstall: "})
    script += "pref set int \"" + std::string(key) + t + "\" 1\n";
  return script;
}

// Runs the game binary with `args`, reading what it prints.
inline RunResult RunBinary(const std::string& args) {
  const std::string command = std::string("'") + KB_BINARY + "' " + args + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class RunnerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("kb_runner_" + std::to_string(getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // In the sandbox scene unless the arguments name another.
  RunResult Play(const std::string& script, const std::string& extraArgs = "--scene Sandbox") {
    const fs::path file = dir_ / "script.txt";
    std::ofstream(file) << script;
    return PlayFile(file, extraArgs);
  }

  // Plays the script in the game's window under a virtual display of `size`, its output in
  // log.txt; true when it exits with 0.
  bool PlayInWindow(const fs::path& script, const std::string& size = "1280x720") {
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 " + size + "x24' '" +
                                KB_BINARY + "' --window " + size + kDrawWhatMatters + " --data-dir '" + (dir_ / "data").string() +
                                "' --script '" + script.string() + "' > '" + (dir_ / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  RunResult PlayFile(const fs::path& file, const std::string& extraArgs = "--scene Sandbox") {
    return RunBinary("--headless --data-dir '" + (dir_ / "data").string() + "' --script '" +
                     file.string() + "' " + extraArgs);
  }

  fs::path dir_;
};

}  // namespace kb::test
