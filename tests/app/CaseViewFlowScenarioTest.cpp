// The case view's install flow as a player meets it: a fan in leaves the free mounts lit for
// the next one; picking and fitting parts logs no warning.

#include <string>

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

constexpr const char* kCase = "Tables/Table 1/CaseTransform/AeroM(Clone)";

// An empty case on the middle table, its glass, side and front panels off, with two fans and
// its glass in stock.
constexpr const char* kOpenCase = R"S(
pref set text "CaseInstallOnTable: 1" AeroM
pref set int "GlassInstallOnCase: 1" 0
pref set int "SidePanelInstallOnCase: 1" 0
pref set int "FrontPanelInstallOnCase: 1" 0
pref set int Whirl120ItemCount 2
pref set int AeroMGlassItemCount 1
)S";

class CaseViewFlowScenarioTest : public RunnerFixture {};

// With a fan still in stock, the mode stays after a fan goes in: the free mount is lit, and a
// tap on it fits the next fan without picking it again.
TEST_F(CaseViewFlowScenarioTest, AFanInLeavesTheFreeMountLitForTheNext) {
  ASSERT_EQ(Play(kOpenCase, "").exitCode, 0);
  const CaseViewScripts view{kCase};
  const std::string mount1 = std::string(kCase) + "/Fan120 Slot 1/Install";
  RunResult run = Play(std::string(kWalkToMiddleTable) + "tap \"" + kCase + "/Colider\"\nframes 10\n" +
                           view.Pick("Fans", "Whirl120") + view.Tap("Fan120 Slot 0/Install") + R"S(
expect pref "0Fan120Install: 1" 1
expect pref Whirl120ItemCount 1
expect active HUD/TouchOnComponentCase true
expect active ")S" + mount1 + R"S(" true
)S" + view.Tap("Fan120 Slot 1/Install") + R"S(
expect pref "1Fan120Install: 1" 1
expect pref Whirl120ItemCount 0
)S",
                       "");
  ASSERT_EQ(run.exitCode, 0) << run.output;
}

// The glass picked, tapped into place and screwed on closes the inventory twice over: the
// second close finds it closed and says nothing.
TEST_F(CaseViewFlowScenarioTest, FittingTheGlassLogsNoWarning) {
  ASSERT_EQ(Play(kOpenCase, "").exitCode, 0);
  const CaseViewScripts view{kCase};
  RunResult run = Play(std::string(kWalkToMiddleTable) + "tap \"" + kCase + "/Colider\"\nframes 10\n" +
                           view.Pick("CaseParts", "AeroMGlass", true) + view.Tap("Glass Slot/Install") +
                           view.Screws("Install") + R"S(
expect pref "GlassInstallOnCase: 1" 1
expect active HUD/CaseActions true
)S",
                       "");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("warning:"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace kb::test
