// The inventory screen played through the game: opened from a table, browsed, searched in
// two languages, and a pick that starts an installation.

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

// Plays the inventory screen through scripted runs of the game, with the checks written as expect
// lines inside the scripts, so a test's verdict is the run's exit code. Tests reach the screen in
// one of two ways: over an empty middle table, or from the view of a case standing there. The
// second way takes two runs, because prefs saved by one run are what the next starts from: a short
// run stores the case, then the real script opens its view and presses Install. Scripts run
// strictly top to bottom, and the frames lines between steps give the screen time to react before
// it is checked.
class InventoryScenarioTest : public RunnerFixture {
 protected:
  // With a case on the middle table: its view, then the install button opens the inventory.
  static constexpr const char* kOpenForInstall = R"S(
tap "Tables/Table 1/CaseTransform/AeroM(Clone)/Colider"
frames 5
press HUD/CaseActions/Install
frames 5
)S";

  // Keeps the runner's second argument, the place where FirstPlayTest names its starting scene,
  // the same for every test here, so the tests differ only in their scripts.
  RunResult PlayWorkshop(const std::string& script) { return Play(script, ""); }
};

// The count label depends on the stock: with one AeroM it is hidden, with two Whirl120 it reads 2,
// with three Tower7White it reads 3, and the negative CubeMini stock reads -2 once debug is on. A
// card with no stock stays in the page but inactive, which is why unowned items are checked with
// active false and not with missing.
TEST_F(InventoryScenarioTest, ATableOpensItWithTheOwnedItemsAndTheirCounts) {
  // All of this is one run on purpose: closing and reopening must happen in the same process to
  // show that the second opening reads the stock again. Tower7White is checked as hidden first, so
  // its later appearance can only come from the pref set in between.
  RunResult run = PlayWorkshop(std::string(kOpenInventoryAtMiddleTable) + R"S(
expect active HUD/Inventory true
expect active HUD/PlayerController false
# An empty table opens it on the cases; a page button opens its page.
expect active "HUD/Inventory/Panel/Pages/Canvas: Cases/Scroll View" true
expect active "HUD/Inventory/Panel/Pages/Canvas: Tools/Scroll View" false
press "HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/Tools"
frames 3
expect active "HUD/Inventory/Panel/Pages/Canvas: Tools/Scroll View" true
# No icon picture is authored, and headless no picture of the model is drawn: no blank icon.
expect enabled "HUD/Inventory/Panel/Pages/Canvas: Tools/Scroll View/Content/TermalPaste/Icon" Image false
press "HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/Cases"
frames 3
expect active "HUD/Inventory/Panel/Pages/Canvas: Tools/Scroll View" false
# One case in stock: listed without a count; none of the others.
expect active "HUD/Inventory/Panel/Pages/Canvas: Cases/Scroll View/Content/AeroM" true
expect active "HUD/Inventory/Panel/Pages/Canvas: Cases/Scroll View/Content/AeroM/Count" false
expect active "HUD/Inventory/Panel/Pages/Canvas: Cases/Scroll View/Content/Tower7White" false
# The lower page buttons come up when the menu is dragged.
drag 150 150 150 600 20
frames 2
press "HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/Fans"
frames 3
expect text "HUD/Inventory/Panel/Pages/Canvas: Fans/Scroll View/Content/Whirl120/Count" 2
expect active "HUD/Inventory/Panel/Pages/Canvas: Fans/Scroll View/Content/Whirl120/Count" true
# A fan's card reads the fan's record: its size, and no lighting.
expect children "HUD/Inventory/Panel/Pages/Canvas: Fans/Scroll View/Content/Whirl120/Description" 4
expect text "HUD/Inventory/Panel/Pages/Canvas: Fans/Scroll View/Content/Whirl120/Description/Line 0" Size
expect text "HUD/Inventory/Panel/Pages/Canvas: Fans/Scroll View/Content/Whirl120/Description/Line 0/Value" 120mm
expect text "HUD/Inventory/Panel/Pages/Canvas: Fans/Scroll View/Content/Whirl120/Description/Line 3/Value" No
# Stock bought while the screen is closed shows at the next opening.
press HUD/Inventory/Panel/Close
frames 5
expect active HUD/Inventory false
expect active HUD/PlayerController true
pref set int Tower7WhiteItemCount 3
tap "Tables/Table 1/PutCaseOutline"
frames 5
press "HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/Cases"
frames 3
expect active "HUD/Inventory/Panel/Pages/Canvas: Cases/Scroll View/Content/Tower7White" true
expect text "HUD/Inventory/Panel/Pages/Canvas: Cases/Scroll View/Content/Tower7White/Count" 3
# Debug shows everything, a negative stock with its count.
pref set int CubeMiniItemCount -2
call HUD/Inventory InventoryScreen SwitchDebug
expect active "HUD/Inventory/Panel/Pages/Canvas: Cases/Scroll View/Content/MonolithXL" true
expect text "HUD/Inventory/Panel/Pages/Canvas: Cases/Scroll View/Content/CubeMini/Count" -2
expect active "HUD/Inventory/Panel/Pages/Canvas: Cases/Scroll View/Content/CubeMini/Count" true
)S");
  // The script's output is attached because the exit code alone does not tell which expect line
  // failed.
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// Matching goes by the start of words: "bronze VOLT" finds Volt650Bronze although case and order
// differ, while "olt" finds nothing because it sits inside Volt. The children count covers matches
// whether shown or not, so "volt" gives 4 even though Volt450 is inactive. Picking a result then
// has to close the inventory and light the slot on the case.
TEST_F(InventoryScenarioTest, ASearchFindsAPowerSupplyWhoseSlotLightsWhenPicked) {
  // ASSERT rather than EXPECT: without the stored case the next script would have nothing to tap,
  // and its failure would hide the real cause.
  ASSERT_EQ(PlayWorkshop("pref set text \"CaseInstallOnTable: 1\" AeroM\n").exitCode, 0);
  // Each search is removed with DestroySearch before the next one is typed, so every children
  // count belongs to a single query. The log line is matched with its numbers, so a change to what
  // the search logs has to be mirrored here.
  RunResult run = PlayWorkshop(std::string(kOpenForInstall) + R"S(
expect active HUD/Inventory true
# Word beginnings in any case and order find it; a piece of a word does not.
type HUD/Inventory/Panel/Search "bronze VOLT"
frames 3
expect log "Found: i: 11 j: 1 static: 11"
expect active "HUD/Inventory/Panel/Pages/Canvas: Tools/Scroll View" false
expect children "HUD/Inventory/Panel/Pages/SearchScroll/Scroll View/Content" 1
call HUD/Inventory InventoryScreen DestroySearch
type HUD/Inventory/Panel/Search olt
frames 3
expect children "HUD/Inventory/Panel/Pages/SearchScroll/Scroll View/Content" 0
call HUD/Inventory InventoryScreen DestroySearch
type HUD/Inventory/Panel/Search volt
frames 3
# Every power supply matches; only the one in stock shows.
expect children "HUD/Inventory/Panel/Pages/SearchScroll/Scroll View/Content" 4
expect active "HUD/Inventory/Panel/Pages/SearchScroll/Scroll View/Content/Volt450" false
# A found card reads the power supply's record like its page's card.
expect text "HUD/Inventory/Panel/Pages/SearchScroll/Scroll View/Content/Volt650Bronze/Description/Line 0" Power
expect text "HUD/Inventory/Panel/Pages/SearchScroll/Scroll View/Content/Volt650Bronze/Description/Line 0/Value" "650 W"
expect text "HUD/Inventory/Panel/Pages/SearchScroll/Scroll View/Content/Volt650Bronze/Description/Line 3/Value" Black
press "HUD/Inventory/Panel/Pages/SearchScroll/Scroll View/Content/Volt650Bronze/SelectButton"
frames 5
expect active HUD/Inventory false
expect active HUD/TouchOnComponentCase true
expect active HUD/CaseActions false
expect active "Tables/Table 1/CaseTransform/AeroM(Clone)/PSU Slot/Install" true
)S");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// The language changes while the inventory is open, so labels already on screen must be updated in
// place. Typing ТЕРМО to find "Термопаста" also needs case to be ignored for Cyrillic letters, not
// just for ASCII.
TEST_F(InventoryScenarioTest, RussianTitlesAreSearchedAndEveryLabelFollowsTheLanguage) {
  ASSERT_EQ(PlayWorkshop("pref set text \"CaseInstallOnTable: 1\" AeroM\n").exitCode, 0);
  // The English title is checked first so that the Russian one proves a change. The last step
  // looks at a label outside the inventory, on the case view's Take button.
  RunResult run = PlayWorkshop(std::string(kOpenForInstall) + R"S(
expect text "HUD/Inventory/Panel/Pages/Canvas: Tools/Scroll View/Content/TermalPaste/Title" "Thermal Paste"
call Systems LocalizationManager SetLanguage 1
frames 2
expect text "HUD/Inventory/Panel/Pages/Canvas: Tools/Scroll View/Content/TermalPaste/Title" "Термопаста"
expect text "HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/Cases/Label" "Корпуса"
type HUD/Inventory/Panel/Search ТЕРМО
frames 3
expect log "Found: i: 0 j: 0 static: 0"
expect children "HUD/Inventory/Panel/Pages/SearchScroll/Scroll View/Content" 1
# Taking the search away brings the page back.
call HUD/Inventory InventoryScreen DestroySearch
frames 2
expect missing "HUD/Inventory/Panel/Pages/SearchScroll"
expect active "HUD/Inventory/Panel/Pages/Canvas: Tools/Scroll View" true
press HUD/Inventory/Panel/Close
frames 5
expect active HUD/CaseActions true
expect text HUD/CaseActions/Take/Label "Забрать"
)S");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// Widening is read from both the ContentMaximize flag and the list's size: sizeDelta goes from
// -350 to -100 across, 250 units wider, while its height value stays at -100.
TEST_F(InventoryScenarioTest, ASidewaysDragWidensAListOfThreeOrMoreAndATapNarrowsIt) {
  // The drag from 900 to 600 moves 300 to the left; the later one starts and ends at 900 80, so it
  // acts as a tap. The 40 frames after each let the list settle before its exact size and position
  // are compared.
  RunResult run = PlayWorkshop(std::string(kOpenInventoryAtMiddleTable) + R"S(
# One card on the tools page: too short a list to widen.
drag 900 400 600 400 10
frames 40
expect field HUD/Inventory InventoryScreen ContentMaximize false
drag 150 150 150 600 20
press "HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/Storage"
frames 3
drag 900 400 600 400 10
frames 40
expect field HUD/Inventory InventoryScreen ContentMaximize true
expect field "HUD/Inventory/Panel/Pages/Canvas: Storage/Scroll View" RectTransform sizeDelta [-100.0,-100.0]
# Back to where it was sideways, so the next drag starts from the same place.
expect field "HUD/Inventory/Panel/Pages/Canvas: Storage/Scroll View/Content" RectTransform anchoredPosition [0.0,0.0]
drag 900 80 900 80 2
frames 40
expect field HUD/Inventory InventoryScreen ContentMaximize false
expect field "HUD/Inventory/Panel/Pages/Canvas: Storage/Scroll View" RectTransform sizeDelta [-350.0,-100.0]
)S");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// The viewer takes the inventory's place rather than covering it: page, camera and model clone
// come up together and must all be gone after closing, with the inventory active again.
TEST_F(InventoryScenarioTest, APreviewShowsTheItemAloneInTheModelViewer) {
  RunResult run = PlayWorkshop(std::string(kOpenInventoryAtMiddleTable) + R"S(
drag 150 150 150 600 20
press "HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/Storage"
frames 3
press "HUD/Inventory/Panel/Pages/Canvas: Storage/Scroll View/Content/Rapid240/PreviewButton"
frames 3
expect exists "Model Viewer/Model Point/Rapid240(Clone)"
expect active HUD/ModelViewerPage true
expect active HUD/Inventory false
expect active "Model Viewer/Preview Camera" true
press HUD/ModelViewerPage/Close
frames 3
expect missing "Model Viewer/Model Point/Rapid240(Clone)"
expect active HUD/Inventory true
expect active "Model Viewer/Preview Camera" false
)S");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// One press must close only the inventory and leave the case view active; the second leaves the
// case view and gives walking back. If a single press closed both, the check on CaseActions after
// the first would fail.
TEST_F(InventoryScenarioTest, TheBackKeyClosesTheOpenScreenOneStepAtATime) {
  ASSERT_EQ(PlayWorkshop("pref set text \"CaseInstallOnTable: 1\" AeroM\n").exitCode, 0);
  RunResult run = PlayWorkshop(std::string(kOpenForInstall) + R"S(
expect active HUD/Inventory true
key back
frames 5
expect active HUD/Inventory false
expect active HUD/CaseActions true
frames 20
key back
frames 5
expect active HUD/CaseActions false
expect active HUD/PlayerController true
)S");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
}  // namespace kb::test
