// Parts taken off a board take their lighting keys with them, played as a player would: the
// graphics card and a memory module come off a saved computer whose covers are off, and no key of theirs stays,
// while the case and the module left on the board keep their colours.

#include <map>
#include <sstream>
#include <string>

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

constexpr const char* kCase = "Tables/Table 1/CaseTransform/AeroM(Clone)";

// Every key of `print prefs` lines that carries a colour or a lighting mode.
std::map<std::string, std::string> ColourKeys(const std::string& output) {
  return DumpedKeys(output, {"StaticColor: ", "SequenceColor ", "SequenceFormat: ", "PaintableContent:"});
}

class BoardPartKeysScenarioTest : public RunnerFixture {};

TEST_F(BoardPartKeysScenarioTest, ACardAndAModuleTakeTheirLightingAndTheRestKeepIts) {
  ASSERT_EQ(Play(CompleteComputerKeys(1) + R"S(
pref set int "GlassInstallOnCase: 1" 0
pref set int "SidePanelInstallOnCase: 1" 0
pref set int "FrontPanelInstallOnCase: 1" 0
pref set int "PSUShellInstallOnCase: 1" 0
pref set text 0InstalledRAMName1 Pulse16GBDDR4RGB
pref set int "1RAMInstall: 1" 1
pref set text 1InstalledRAMName1 Pulse16GBDDR4RGB
pref set int "0GPUInstall: 1" 1
pref set text 0InstalledGPUName1 NovaN7Ultra
pref set text "StaticColor: 1|0|CaseStrip" {"x":0,"y":1,"z":0}
pref set text "StaticColor: 1|0|LightBar" {"x":1,"y":0,"z":1}
pref set int "SequenceFormat: 1|0|LightBar" 0
pref set text "StaticColor: 1|1|LightBar" {"x":0,"y":0,"z":1}
pref set text "StaticColor: 1|0|LEDStrip" {"x":1,"y":1,"z":0}
pref set int "SequenceFormat: 1|0|LEDStrip" 1
pref set text "SequenceColor 1|0|2|LEDStrip" {"x":1,"y":0,"z":0}
)S", "").exitCode, 0);
  const std::string board = std::string(kCase) + "/Motherboard Slot/ForgeB4";
  const auto take = [&](const std::string& slot) {
    return "press HUD/CaseActions/Remove\nframes 5\ntap \"" + board + "/" + slot + "/Remove\"\nframes 60\n";
  };
  RunResult run = Play(std::string(kWalkToMiddleTable) + "tap \"" + kCase + "/Colider\"\nframes 10\n" +
                           take("GPU Slot 0") + R"S(
expect pref "0GPUInstall: 1" 0
expect nopref "StaticColor: 1|0|LEDStrip"
expect pref "StaticColor: 1|0|LightBar" {"x":1,"y":0,"z":1}
)S" + take("RAM Slot 0") + R"S(
expect pref "0RAMInstall: 1" 0
print prefs
)S",
                       "");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The module left in slot 1 and the case keep theirs.
  EXPECT_EQ(ColourKeys(run.output), (std::map<std::string, std::string>{
                                        {"StaticColor: 1|0|CaseStrip", R"({"x":0,"y":1,"z":0})"},
                                        {"StaticColor: 1|1|LightBar", R"({"x":0,"y":0,"z":1})"},
                                    }));
}

}  // namespace
}  // namespace kb::test
