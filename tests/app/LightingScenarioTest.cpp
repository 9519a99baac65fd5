// The lighting editor played as a player would: a computer switched on, its case lit in one
// static colour and a fan in a sequence, a colour copied onto the memory; after a restart
// everything glows as it was set, and carried to another table the lighting goes with it,
// leaving no key behind; parts that leave take their lighting with them. In the window, the
// LEDs show the colour picked.

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

using Keys = std::map<std::string, std::string>;

// The lighting keys of `print prefs` lines.
Keys LightingKeys(const std::string& output) {
  return DumpedKeys(output, {"StaticColor: ", "SequenceColor ", "SequenceFormat: "});
}

// The first LED material of a `print fields PATH MeshRenderer` line whose path starts the line.
nlohmann::json Material(const std::string& output, const std::string& path, int nth = 0) {
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line))
    if (line.starts_with(path + " MeshRenderer ") && nth-- == 0)
      return nlohmann::json::parse(line.substr(path.size() + 14))["materials"][0];
  return {};
}

void ExpectNear(const nlohmann::json& colour, float r, float g, float b) {
  ASSERT_TRUE(colour.is_array()) << colour;
  EXPECT_NEAR(colour[0].get<float>(), r, 0.02f);
  EXPECT_NEAR(colour[1].get<float>(), g, 0.02f);
  EXPECT_NEAR(colour[2].get<float>(), b, 0.02f);
}

// A computer on the middle table that can start, with lit memory and a lit fan in mount 2.
std::string LitComputerKeys() {
  return CompleteComputerKeys(1) + R"S(
pref set text 0InstalledRAMName1 Pulse16GBDDR4RGB
pref set int "2Fan120Install: 1" 1
pref set text 2InstalledFan120Name1 Whirl120RGB
)S";
}

constexpr const char* kCase = "Tables/Table 1/CaseTransform/AeroM(Clone)";

// Up to the middle table, into its case view, and the computer switched on.
std::string SwitchedOn() {
  return std::string(kWalkToMiddleTable) + "tap \"" + kCase + "/Colider\"\nframes 10\n" +
         "press HUD/CaseActions/Power\nframes 30\n";
}

// On the editor's colour picker (1280x720, from the bottom left): the hue bar at a height
// from its foot (0 red, 5/6 magenta), then the saturation and value area's bright corner.
std::string PickHue(double hue) {
  const int y = 100 + static_cast<int>(hue * 260);
  return "touch 1051 " + std::to_string(y) + "\nframes 2\ntouch 1018 358\nframes 3\n";
}

class LightingScenarioTest : public RunnerFixture {};

TEST_F(LightingScenarioTest, StaticAndSequenceLightingSurviveARestartAndMoveWithTheComputer) {
  ASSERT_EQ(Play(LitComputerKeys(), "").exitCode, 0);
  // Paste before any copy does nothing.
  RunResult edit = Play(SwitchedOn() + R"S(
press HUD/CaseActions/RGB
frames 5
expect active HUD/RGBMaster true
expect active HUD/CaseActions false
expect active HUD/RGBMaster/Panel/PowerHint false
expect active HUD/RGBMaster/Panel/Menu/Case/Mark true
press HUD/RGBMaster/Panel/Paste
frames 2
expect nopref "StaticColor: 1|0|CaseStrip"
)S" + PickHue(5.0 / 6) + R"S(
press "HUD/RGBMaster/Panel/Menu/Fan120 2"
frames 3
expect active "HUD/RGBMaster/Panel/Menu/Fan120 2/Mark" true
press HUD/RGBMaster/Panel/Modes/Sequence
frames 3
expect active HUD/RGBMaster/Panel/Sequence true
press "HUD/RGBMaster/Panel/Sequence/Block 1"
frames 2
)S" + PickHue(1.0 / 6) + R"S(
press HUD/RGBMaster/Panel/Copy
frames 2
press "HUD/RGBMaster/Panel/Menu/RAM 0"
frames 3
expect active HUD/RGBMaster/Panel/StaticPreview true
press HUD/RGBMaster/Panel/Paste
frames 3
key back
frames 5
expect active HUD/RGBMaster false
expect active HUD/CaseActions true
print prefs
)S", "");
  ASSERT_EQ(edit.exitCode, 0) << edit.output;
  const Keys set = LightingKeys(edit.output);
  // The case and its front panel take magenta, each with its own mode flag.
  const std::string picked = set.at("StaticColor: 1|0|CaseStrip");
  EXPECT_EQ(set.at("StaticColor: 1|0|CaseStripTop"), picked);
  EXPECT_EQ(set.at("StaticColor: 1|0|FrontBar"), picked);
  const nlohmann::json magenta = nlohmann::json::parse(picked);
  // As near to magenta as a finger on the picker's pixels comes.
  EXPECT_NEAR(magenta["x"].get<float>(), 1, 0.05f);
  EXPECT_NEAR(magenta["y"].get<float>(), 0, 0.05f);
  EXPECT_NEAR(magenta["z"].get<float>(), 1, 0.05f);
  EXPECT_EQ(set.at("SequenceFormat: 1|0|CaseStrip"), "0");
  EXPECT_EQ(set.at("SequenceFormat: 1|0|FrontBar"), "0");
  EXPECT_EQ(set.at("SequenceFormat: 1|Fan120|2|FanRing"), "1");
  const std::string yellow = set.at("SequenceColor 1|Fan120|2|1|FanRing");
  EXPECT_EQ(set.at("StaticColor: 1|0|LightBar"), yellow) << "the pasted colour";
  EXPECT_NE(edit.output.find("RGBMCopyColor = " + yellow), std::string::npos) << edit.output;

  // The game started again: dark until switched on, then as set; the fan's sequence runs.
  const std::string strip = std::string(kCase) + "/Body/LED Strip";
  const std::string ring = std::string(kCase) + "/Fan120 Slot 2/Whirl120RGB/LED Ring";
  RunResult again = Play(std::string(kWalkToMiddleTable) + "print fields \"" + strip + "\" MeshRenderer\n" +
                         "tap \"" + kCase + "/Colider\"\nframes 10\npress HUD/CaseActions/Power\nframes 30\n" +
                         "print fields \"" + strip + "\" MeshRenderer\nprint fields \"" + ring + "\" MeshRenderer\n" +
                         "frames 45\nprint fields \"" + ring + "\" MeshRenderer\n" + R"S(
press HUD/CaseActions/RGB
frames 5
press "HUD/RGBMaster/Panel/Menu/Fan120 2"
frames 3
expect active HUD/RGBMaster/Panel/Sequence true
expect active HUD/RGBMaster/Panel/Modes/Sequence/Mark true
# The case's mode is its front panel's too, each under its own key.
press HUD/RGBMaster/Panel/Menu/Case
frames 3
press HUD/RGBMaster/Panel/Modes/Sequence
frames 3
expect pref "SequenceFormat: 1|0|CaseStrip" 1
expect pref "SequenceFormat: 1|0|FrontBar" 1
press HUD/RGBMaster/Panel/Modes/Static
frames 3
expect pref "SequenceFormat: 1|0|FrontBar" 0
)S", "");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_FALSE(Material(again.output, strip, 0)["emission"].get<bool>());
  const nlohmann::json lit = Material(again.output, strip, 1);
  EXPECT_TRUE(lit["emission"].get<bool>());
  ExpectNear(lit["emissionColor"], 1.6f * magenta["x"].get<float>(), 1.6f * magenta["y"].get<float>(),
             1.6f * magenta["z"].get<float>());
  EXPECT_TRUE(Material(again.output, ring, 0)["emission"].get<bool>());
  EXPECT_NE(Material(again.output, ring, 0)["emissionColor"], Material(again.output, ring, 1)["emissionColor"])
      << "the fan's colours blend from one to the next";

  // Taken off the table and put down on the right-hand one.
  RunResult carried = Play(std::string(kWalkToMiddleTable) + "tap \"" + kCase + "/Colider\"\nframes 10\n" + R"S(
press HUD/CaseActions/Take
frames 5
expect exists "Player/Camera Tracker/Hands/AeroM(Clone)"
joystick 0 -1 40
joystick 1 0 96
joystick 0 1 40
frames 3
tap "Tables/Table 2/PutCaseOutline"
frames 3
expect exists "Tables/Table 2/CaseTransform/AeroM(Clone)/Fan120 Slot 2/Whirl120RGB"
print prefs
)S", "");
  ASSERT_EQ(carried.exitCode, 0) << carried.output;
  const Keys moved = LightingKeys(carried.output);
  for (const auto& [key, value] : moved) EXPECT_EQ(key.find(" 1|"), std::string::npos) << key << " stayed at table 1";
  for (const auto& [key, value] : set) {
    const std::string there = key.substr(0, key.find(' ') + 1) + "2" + key.substr(key.find('|'));
    EXPECT_EQ(moved.contains(there) ? moved.at(there) : "(missing)", value) << there;
  }
}

// The lighting goes with the parts that leave: the front panel and a fan taken off, then the
// case back to stock. Nothing of table 1 stays, a key of the old form included, and the lit
// case on table 0 keeps its colour.
TEST_F(LightingScenarioTest, APartThatLeavesTakesItsLightingKeysAndTheOthersKeepTheirs) {
  ASSERT_EQ(Play(R"S(
pref set text "CaseInstallOnTable: 0" AeroM
pref set text "StaticColor: 0|0|CaseStrip" {"x":0,"y":1,"z":0}
pref set text "CaseInstallOnTable: 1" AeroM
pref set int "0Fan120Install: 1" 1
pref set text 0InstalledFan120Name1 Whirl120RGB
pref set text "StaticColor: 1|0|CaseStrip" {"x":1,"y":0,"z":1}
pref set text "StaticColor: 10CaseStripTop" {"x":1,"y":0,"z":1}
pref set text "StaticColor: 1|0|FrontBar" {"x":1,"y":0,"z":1}
pref set int "SequenceFormat: 1|Fan120|0|FanRing" 1
pref set text "SequenceColor 1|Fan120|0|1|FanRing" {"x":1,"y":1,"z":0}
)S", "").exitCode, 0);
  const CaseViewScripts view{kCase};
  RunResult run = Play(std::string(kWalkToMiddleTable) + "tap \"" + kCase + "/Colider\"\nframes 10\n" +
                       view.TakeOff("Front Panel Slot") + R"S(
expect nopref "StaticColor: 1|0|FrontBar"
expect pref "StaticColor: 1|0|CaseStrip" {"x":1,"y":0,"z":1}
expect pref "SequenceFormat: 1|Fan120|0|FanRing" 1
press HUD/CaseActions/Remove
frames 5
)S" + view.Tap("Fan120 Slot 0/Remove") + R"S(
expect pref "0Fan120Install: 1" 0
expect nopref "SequenceFormat: 1|Fan120|0|FanRing"
expect nopref "SequenceColor 1|Fan120|0|1|FanRing"
expect pref "StaticColor: 1|0|CaseStrip" {"x":1,"y":0,"z":1}
)S" + view.Pick("CaseParts", "AeroMFrontPanel", true) + view.Tap("Front Panel Slot/Install") + R"S(
press HUD/CaseActions/Take
frames 5
expect nopref "CaseInstallOnTable: 1"
print prefs
)S", "");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(LightingKeys(run.output), (Keys{{"StaticColor: 0|0|CaseStrip", R"({"x":0,"y":1,"z":0})"}}));
}

// Pixels of the picture at `file` near magenta (bright red and blue, little green).
int MagentaPixels(const fs::path& file) {
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
  if (!pixels) return -1;
  int count = 0;
  for (int i = 0; i < width * height; ++i) {
    const unsigned char* p = pixels + 3 * i;
    if (p[0] > 190 && p[2] > 190 && p[1] < 90) ++count;
  }
  stbi_image_free(pixels);
  return count;
}

TEST_F(LightingScenarioTest, InTheWindowTheLitStripsShowThePickedColourOnlyWhileTheComputerIsOn) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  ASSERT_EQ(Play(LitComputerKeys(), "").exitCode, 0);
  const fs::path on = dir_ / "on.png";
  const fs::path off = dir_ / "off.png";
  const fs::path script = dir_ / "window.txt";
  // The case view turned to show the front panel's strip; the colour picked while the
  // computer is off, and the editor closed for the pictures.
  std::ofstream(script) << kWalkToMiddleTable << "tap \"" << kCase << "/Colider\"\nframes 10\n"
                        << "drag 700 300 300 300 30\nframes 30\npress HUD/CaseActions/RGB\nframes 5\n"
                        << "expect active HUD/RGBMaster/Panel/PowerHint true\n" << PickHue(5.0 / 6)
                        << "press HUD/RGBMaster/Panel/Back\nframes 5\nscreenshot \"" << off.string() << "\"\n"
                        << "press HUD/CaseActions/Power\nframes 30\nscreenshot \"" << on.string() << "\"\n";
  ASSERT_TRUE(PlayInWindow(script)) << "see " << (dir_ / "log.txt");
  EXPECT_EQ(MagentaPixels(off), 0) << "switched off, no strip glows";
  EXPECT_GT(MagentaPixels(on), 300) << "the lit strips show the picked colour";
}

}  // namespace
}  // namespace kb::test
