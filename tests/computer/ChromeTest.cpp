// The browser on the monitor's desktop, from its real templates: the start page opened as the
// first tab, tabs opened from page links and the strip, closed with the next one shown, the
// last one closing the browser, and the shop page handed the inventory.

#include "computer/Chrome.h"

#include <gtest/gtest.h>

#include "computer/ChromeShop.h"
#include "computer/LaptopDesktop.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "shell/LocalizationManager.h"

namespace kb {
namespace {

class ChromeTestShop final : public ShopBase {
  KB_COMPONENT(ChromeTestShop)
};

class ChromeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetAssets(&assets);
    world.SetPrefs(&prefs);
    GameObject* systems = world.CreateObject("Systems");
    systems->AddComponent<LocalizationManager>();
    inventory = systems->AddComponent<Inventory>();
    GameObject* canvas = world.CreateObject("Screen");
    canvas->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    GameObject* screen = world.Instantiate(*assets.Template("MonitorScreen"), canvas);
    screen->Child(1)->SetActive(true);
    desktop = screen->Child(1)->GetComponentInChildren<LaptopDesktop>();
    world.Frame(1.0 / 60);
    desktop->OpenProgram(0);
    browser = desktop->programms[0].ProgramObject->GetComponentInChildren<Chrome>();
    ASSERT_TRUE(browser);
    shop = browser->TabsArray[1].PageObject->AddComponent<ChromeTestShop>();
    world.Frame(1.0 / 60);
  }

  GameObject* Strip() const { return browser->TabsList.Get(); }
  bool Shown(int tab) const { return browser->TabsArray[tab].PageObject->ActiveSelf(); }
  std::string Address() const {
    for (std::size_t i = 0; i < browser->URLList->ChildCount(); ++i)
      if (GameObject* entry = browser->URLList->Child(i); entry->ActiveSelf() && !entry->IsDestroyed())
        return entry->GetComponent<Text>()->text;
    return "";
  }
  void Press(GameObject* object) {
    object->GetComponent<Button>()->onClick.Invoke();
    world.Frame(1.0 / 60);
  }
  GameObject* CloseButton(int tab) const { return browser->TabsArray[tab].TabObject->Child(3); }

  AssetLibrary assets{KB_ASSETS_DIR};
  MemoryPreferenceStore prefs;
  World world;
  Inventory* inventory = nullptr;
  LaptopDesktop* desktop = nullptr;
  Chrome* browser = nullptr;
  ChromeTestShop* shop = nullptr;
};

TEST_F(ChromeTest, TheStartPageOpensFirstAndItsLinksOpenOrSelectTabs) {
  ASSERT_EQ(Strip()->ChildCount(), 1u);
  EXPECT_EQ(Strip()->Child(0)->name, "Browser_Tab_Home");
  EXPECT_TRUE(Shown(0));
  EXPECT_EQ(Address(), "workshop.web/start") << "tab 0's address is a text key";
  EXPECT_EQ(browser->LaptopDesktop.Get(), desktop);

  Press(browser->TabsArray[0].PageObject->Child(3));  // the mail link
  EXPECT_EQ(Strip()->ChildCount(), 2u);
  EXPECT_TRUE(Shown(2));
  EXPECT_FALSE(Shown(0));
  EXPECT_EQ(Address(), "mail.workshop.web/inbox");
  EXPECT_TRUE(browser->TabsArray[2].TabSelectIndicator->ActiveSelf());
  EXPECT_FALSE(browser->TabsArray[0].TabSelectIndicator->ActiveSelf());

  // An open tab is only selected again, from its strip entry or a link.
  Press(browser->TabsArray[0].TabObject.Get());
  browser->OpenPage(2);
  world.Frame(1.0 / 60);
  EXPECT_EQ(Strip()->ChildCount(), 2u);
  EXPECT_TRUE(Shown(2));

  EXPECT_FALSE(shop->InventoryScript);
  browser->OpenPage(1);
  world.Frame(1.0 / 60);
  EXPECT_EQ(shop->InventoryScript.Get(), inventory) << "the shop gets the inventory with its tab";
  EXPECT_EQ(Strip()->Child(2)->name, "Browser_Tab_Shop");
}

TEST_F(ChromeTest, ClosingATabShowsTheNextOpenOneAndTheLastClosesTheBrowser) {
  browser->OpenPage(2);
  browser->OpenPage(0);
  world.Frame(1.0 / 60);
  Press(CloseButton(0));
  EXPECT_TRUE(Shown(2));
  EXPECT_FALSE(browser->TabsArray[0].IsOpen());
  EXPECT_EQ(Strip()->ChildCount(), 1u);
  EXPECT_EQ(Address(), "mail.workshop.web/inbox");

  // The address bar's home button brings the start page back; closing after the last tab in
  // order wraps to the first open one.
  Press(browser->Owner()->FindPath("Address/Home"));
  EXPECT_TRUE(Shown(0));
  browser->SelectTab(2);
  Press(CloseButton(2));
  EXPECT_TRUE(Shown(0));

  ASSERT_TRUE(desktop->CheckToOpen("Browser"));
  Press(CloseButton(0));
  EXPECT_FALSE(desktop->CheckToOpen("Browser"));
  EXPECT_FALSE(desktop->programms[0].ProgramObject);
  EXPECT_EQ(desktop->ProgramTransform->ChildCount(), 0u);
}

}  // namespace
}  // namespace kb
