// The main menu shows the computer the player last switched on, powered: fans turning and
// the board's lights on, though no table stands under it.

#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "hardware/MotherboardBase.h"
#include "hardware/records/Fan.h"

namespace kb::test {
namespace {

struct MenuCase {
  const char* name;
  bool psu;         // a power supply is fitted
  bool throughSplash;  // the game's own start, the menu loaded behind the splash
  bool powered;     // so the menu shows it switched on
};

TEST(MenuLastComputer, ShowsTheLastSwitchedOnComputerPoweredOnlyWhenItCanRun) {
  AssetLibrary assets(KB_ASSETS_DIR);
  for (const MenuCase& c : {MenuCase{"complete", true, false, true}, MenuCase{"through the splash", true, true, true},
                            MenuCase{"without a power supply", false, false, false}}) {
    SCOPED_TRACE(c.name);
    World world;
    world.SetAssets(&assets);
    PreferenceStore& prefs = world.Prefs();
    prefs.SetString("CaseInstallOnTable: 1", "AeroM");
    prefs.SetInt("PSUInstall: 1", c.psu ? 1 : 0);
    prefs.SetString("InstalledPSUName1", "Volt650Bronze");
    prefs.SetInt("MotherboardInstall: 1", 1);
    prefs.SetString("InstalledMotherboardName1", "ForgeB4");
    prefs.SetInt("CPUInstall: 1", 1);
    prefs.SetString("InstalledCPUName1", "KoraQ5Plus");
    prefs.SetInt("CPUFanInstall: 1", 1);
    prefs.SetString("InstalledCPUFanName1", "Breeze120");
    prefs.SetInt("0Fan120Install: 1", 1);
    prefs.SetString("0InstalledFan120Name1", "Whirl120");
    prefs.SetInt("LastTurnedPCIndex", 1);
    ASSERT_TRUE(world.LoadScene(c.throughSplash ? "Splash" : "MainMenu"));
    for (int i = 0; i < 600 && world.SceneName() != "MainMenu"; ++i) world.Frame(1.0 / 60.0);
    ASSERT_EQ(world.SceneName(), "MainMenu");
    for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60.0);

    const GameObject* place = world.Find("Display/Case Position");
    ASSERT_NE(place, nullptr);
    const Case* shown = place->GetComponentInChildren<Case>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->TableID, 1);
    const std::vector<Fan*> fans = shown->Owner()->GetComponentsInChildren<Fan>();
    ASSERT_GE(fans.size(), 2u);  // the case fan and the cooler's, and the supply's when fitted
    for (const Fan* fan : fans) EXPECT_EQ(fan->NeedSpin, c.powered) << fan->Owner()->Path();
    const MotherboardBase* board = shown->Owner()->GetComponentInChildren<MotherboardBase>();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->ledParts.empty());
    for (const LedPart& led : board->ledParts) EXPECT_EQ(led.NeedLed, c.powered);
  }
}

}  // namespace
}  // namespace kb::test
