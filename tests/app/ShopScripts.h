#pragma once
// Script lines for the shop as the player reaches it: in the browser of the middle table's
// computer (stored complete with CompleteComputerKeys(1)).

#include <string>

#include "tests/app/RunnerFixture.h"

namespace kb::test::shop {

inline std::string Screen(const std::string& rest) {
  return "\"Tables/Table 1/Monitor Place/Monitor/Screen/MonitorScreen(Clone)/OS" + rest + "\"";
}
inline std::string Browser(const std::string& rest) {
  return Screen("/Desktop/Programs/BrowserWindow(Clone)/Window" + rest);
}
// A widget of the shop's screen, by its path under the shop's page.
inline std::string Shop(const std::string& rest) { return Browser("/Content/Pages/ShopPage/" + rest); }
// A page's entry in the menu, or `page/child` a widget of it.
inline std::string MenuEntry(const std::string& page) { return Shop("Views/Menu/Scroll View/Content/" + page); }
inline std::string Press(const std::string& path) { return "press " + path + "\nframes 2\n"; }

// Switches the computer on, enters its monitor, unlocks it, opens the browser and follows the
// home page's link to the shop; then enlarges the window to the whole screen, or leaves it.
inline std::string OpenShop(bool fillTheScreen = true) {
  std::string script = std::string(kWalkToMiddleTable) + R"S(
tap "Tables/Table 1/CaseTransform/AeroM(Clone)/Colider"
frames 5
press HUD/CaseActions/Power
wait 13
press HUD/CaseActions/Back
frames 80
tap "Tables/Table 1/Monitor Place/Monitor"
frames 90
)S";
  script += "press " + Screen("/LockScreen/Continue") + "\nwait 5.5\n";
  script += Press(Screen("/Desktop/Icons/Browser"));
  script += Press(Browser("/Content/Pages/Home/Shop Link"));
  script += "expect active " + Shop("") + " true\n";
  if (fillTheScreen) script += Press(Browser("/TitleBar/Expand"));
  return script;
}

}  // namespace kb::test::shop
