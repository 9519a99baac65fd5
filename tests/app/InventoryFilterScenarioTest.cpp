// The inventory's filter played at a table whose case holds a board: a range of processor
// cores, the switch "only what fits", and what each leaves on the page.

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

constexpr const char* kFilter = "HUD/Inventory/Panel/Filter/";

std::string Card(const std::string& page, const std::string& item) {
  return "\"HUD/Inventory/Panel/Pages/Canvas: " + page + "/Scroll View/Content/" + item + "\"";
}

// Each card of the page, shown or not.
std::string Shows(const std::string& page, std::initializer_list<std::pair<const char*, bool>> cards) {
  std::string script;
  for (const auto& [item, shown] : cards)
    script += "expect active " + Card(page, item) + (shown ? " true\n" : " false\n");
  return script;
}

class InventoryFilterScenarioTest : public RunnerFixture {};

TEST_F(InventoryFilterScenarioTest, ARangeAndOnlyWhatFitsNarrowThePageToTheBoardsParts) {
  // An AM4 board taking DDR4 in the case on the middle table; five processors and four
  // memory modules in stock.
  ASSERT_EQ(Play("pref set text \"CaseInstallOnTable: 1\" AeroM\npref set int \"MotherboardInstall: 1\" 1\n"
                 "pref set text InstalledMotherboardName1 ForgeB4\n",
                 "")
                .exitCode,
            0);
  const std::string f = kFilter;
  RunResult run = Play(
      "pref set int KoraQ3EcoItemCount 1\npref set int KoraQ7ProItemCount 1\npref set int KoraQ9MaxItemCount 1\n"
      "pref set int IdealBlaze8ItemCount 1\npref set int Pulse8GBDDR3ItemCount 1\n"
      "pref set int Strata16GBDDR5ItemCount 1\npref set int Pulse16GBDDR4RGBItemCount 1\n" +
          std::string(kWalkToMiddleTable) +
          "tap \"Tables/Table 1/CaseTransform/AeroM(Clone)/Colider\"\nframes 5\n"
          "press HUD/CaseActions/Install\nframes 5\n"
          "press \"HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/Processors\"\nframes 3\n"
          "press HUD/Inventory/Panel/FilterButton\nframes 2\n"
          "expect text \"" + f + "Menu/Scroll View/Content/CPUCoresCount\" \"Cores (all)\"\n"
          // Eight cores or more.
          "press \"" + f + "Menu/Scroll View/Content/CPUCoresCount\"\nframes 2\n"
          "type \"" + f + "Settings/Scroll View/Content/Min/Field\" 8\nframes 2\n" +
          Shows("Processors", {{"KoraQ3Eco", false}, {"KoraQ5Plus", false}, {"KoraQ7Pro", true},
                               {"KoraQ9Max", true}, {"IdealBlaze8", true}}) +
          // An upper bound below the lower one becomes the lower one: exactly eight.
          "type \"" + f + "Settings/Scroll View/Content/Max/Field\" 4\nframes 2\n"
          "expect text \"" + f + "Settings/Scroll View/Content/Max/Field/Text\" 8\n" +
          Shows("Processors", {{"KoraQ7Pro", true}, {"KoraQ9Max", false}, {"IdealBlaze8", true}}) +
          "press \"" + f + "Settings/Header/Back\"\nframes 2\n"
          "expect text \"" + f + "Menu/Scroll View/Content/CPUCoresCount\" \"Cores 8 - 8\"\n"
          // Of those, only the AM4 one fits the board.
          "press \"" + f + "OnlySupport\"\nframes 2\n"
          "expect active \"" + f + "OnlySupport/Indicator\" true\n" +
          Shows("Processors", {{"KoraQ7Pro", true}, {"IdealBlaze8", false}}) +
          "press \"" + f + "Reset\"\nframes 2\n"
          "expect active \"" + f + "OnlySupport/Indicator\" false\n" +
          Shows("Processors", {{"KoraQ3Eco", true}, {"KoraQ5Plus", true}, {"KoraQ9Max", true}, {"IdealBlaze8", true}}) +
          // Memory: only the board's DDR4 modules fit.
          "press \"" + f + "Header/Close\"\nframes 2\n"
          "drag 150 150 150 600 20\nframes 2\n"
          "press \"HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/Memory\"\nframes 3\n"
          "press HUD/Inventory/Panel/FilterButton\nframes 2\n"
          "press \"" + f + "OnlySupport\"\nframes 2\n" +
          Shows("Memory", {{"Pulse8GBDDR3", false}, {"Pulse8GBDDR4", true}, {"Pulse16GBDDR4RGB", true},
                           {"Strata16GBDDR5", false}}) +
          // A second case never fits a table that has one.
          "drag 150 600 150 150 20\nframes 2\n"
          "press \"HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/Cases\"\nframes 3\n"
          "expect active \"" + f + "OnlySupport/Indicator\" false\n"
          "press \"" + f + "OnlySupport\"\nframes 2\n" +
          Shows("Cases", {{"AeroM", false}}),
      "");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
}  // namespace kb::test
