#pragma once
// The pause screen: it hides the walking controls and blurs the view, and holds the settings
// screen with its pages and the reset panel, and the way back to the main menu.

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/ScrollRect.h"
#include "shell/GameSettings.h"

namespace kb {

struct Page {
  std::string PageName;
  Ref<ScrollRect> PageObject;
  Ref<GameObject> Button;  // its first child is the page's title

  void Fields(FieldVisitor& v) {
    v.Field("PageName", PageName);
    v.Field("PageObject", PageObject);
    v.Field("Button", Button);
  }
};

class Pause final : public Component {
  KB_COMPONENT(Pause)
 public:
  static constexpr int kAllPages = 999;

  Ref<GameSettings> GameSettingsScript;
  Ref<GameObject> PausePage;  // holds the three panels; the "Pause" screen page
  Ref<GameObject> Menu;       // the pause panel; none in the main menu
  Ref<GameObject> Settings;  // the settings panel; its clips change pages
  Ref<GameObject> SettingsReset;
  Color OnTitleColor = Color::White();
  Color OffTitleColor{0.6f, 0.63f, 0.68f, 1};
  std::vector<Page> pages;
  int lastPageIndex = 0;

  void TurnPause(bool value);
  void TurnSettings(bool value);
  void TurnReset(bool value);
  void ExitToMenu();
  void UpPages(int index);
  // The back key: the reset panel to the settings, the settings to the pause panel (or, in
  // the main menu, back to the menu), the pause panel to the game.
  void Back();
  void OpenPage(int index) { OpenPage(index, true); }
  void OpenPage(int index, bool animated);

  void Fields(FieldVisitor& v) override;

 protected:
  void OnCreate() override;

 private:
  Sequence SwitchControls(bool paused);
  void ShowNearbyPutCaseHints(bool paused);
  void SetTitle(std::size_t index, bool on);
  // Every page hidden but the first, which is current.
  void ResetPages();
};

}  // namespace kb
