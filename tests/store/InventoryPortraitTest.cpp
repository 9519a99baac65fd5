// The workshop's screens laid out on a phone held upright and held sideways: the inventory's
// menu folds into a drawer under a top bar and its list takes the rest of the screen, the
// case view's buttons and the HUD stay on the screen, and no label is smaller on the upright
// screen than on the same phone sideways.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "store/InventoryScreen.h"

namespace kb::test {
namespace {

constexpr Vector2 kUpright{1080, 2400};
constexpr Vector2 kSideways{2400, 1080};

class WorkshopScreens : public ::testing::Test {
 protected:
  void Load(Vector2 screen) {
    world.SetAssets(&assets);
    world.SetScreenSize(screen);
    ASSERT_TRUE(world.LoadScene("Workshop"));
    Frames(5);
  }
  void OpenInventory() {
    GameObject* screen = world.Find("HUD/Inventory");
    ASSERT_NE(screen, nullptr);
    screen->GetComponent<InventoryScreen>()->TurnInventory(true);
    Frames(10);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
  }
  GameObject& At(const std::string& path) {
    GameObject* o = world.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  UiRect Pixels(const std::string& path) { return At(path).GetComponent<RectTransform>()->Rect(); }
  float ScalePerUnit() { return At("HUD").GetComponent<Canvas>()->ScaleFactor(); }

  // The smallest label shown under the object, in screen pixels.
  float SmallestLabel(const std::string& path) {
    float smallest = std::numeric_limits<float>::max();
    for (const Text* text : At(path).GetComponentsInChildren<Text>())
      if (!text->text.empty()) smallest = std::min(smallest, text->fontSize * ScalePerUnit());
    return smallest;
  }
  // Every shown button under the object lies on the screen, whole; those in a scrolled list
  // only when `scrolled` (they may lie past its end).
  void ExpectButtonsOnScreen(const std::string& path, bool scrolled = false) {
    const Vector2 screen = world.ScreenSize();
    for (const Button* button : At(path).GetComponentsInChildren<Button>()) {
      const UiRect r = button->Owner()->GetComponent<RectTransform>()->Rect();
      if (r.width <= 0 || r.height <= 0) continue;  // a back-key target
      if (!scrolled && button->Owner()->GetComponentInParent<ScrollRect>()) continue;
      EXPECT_GE(r.x, -0.5f) << button->Owner()->Path();
      EXPECT_LE(r.x + r.width, screen.x + 0.5f) << button->Owner()->Path();
      EXPECT_GE(r.y, -0.5f) << button->Owner()->Path();
      EXPECT_LE(r.y + r.height, screen.y + 0.5f) << button->Owner()->Path();
    }
  }
  // The open page's list.
  ScrollRect* ShownList() {
    for (ScrollRect* list : At("HUD/Inventory/Panel/Pages").GetComponentsInChildren<ScrollRect>())
      if (list->Owner()->ActiveInHierarchy()) return list;
    return nullptr;
  }

  AssetLibrary assets{KB_ASSETS_DIR};
  World world;
};

TEST_F(WorkshopScreens, UprightTheInventorysListTakesTheScreenBelowItsBarAndTheMenuIsADrawer) {
  Load(kUpright);
  OpenInventory();
  EXPECT_FALSE(At("HUD/Inventory/Panel/Menu").ActiveSelf());
  ASSERT_TRUE(At("HUD/Inventory/Panel/Pages Toggle").ActiveSelf());
  const ScrollRect* list = ShownList();
  ASSERT_NE(list, nullptr);
  const UiRect view = list->Owner()->GetComponent<RectTransform>()->Rect();
  const UiRect bar = Pixels("HUD/Inventory/Panel/Search");
  EXPECT_GT(view.width, kUpright.x * 0.95f);
  EXPECT_LT(view.y, kUpright.y * 0.02f);  // down to the bottom
  EXPECT_LE(view.y + view.height, bar.y + 1);  // up to the bar, not under it
  EXPECT_GT(view.height, kUpright.y * 0.9f);
  ExpectButtonsOnScreen("HUD/Inventory");
  // The bar's controls sit side by side, none over another.
  const std::string controls[] = {"Pages Toggle", "Search", "FilterButton", "Close"};
  for (std::size_t i = 0; i < std::size(controls); ++i)
    for (std::size_t j = i + 1; j < std::size(controls); ++j) {
      const UiRect overlap =
          Pixels("HUD/Inventory/Panel/" + controls[i]).Intersection(Pixels("HUD/Inventory/Panel/" + controls[j]));
      EXPECT_TRUE(overlap.width <= 0 || overlap.height <= 0) << controls[i] << " lies over " << controls[j];
    }

  // The toggle opens the drawer over the list; a page picked in it closes it.
  UiDriver driver(world, [this] { Frames(1); });
  ASSERT_TRUE(driver.Press(At("HUD/Inventory/Panel/Pages Toggle")));
  Frames(2);
  ASSERT_TRUE(At("HUD/Inventory/Panel/Menu").ActiveSelf());
  const UiRect drawer = Pixels("HUD/Inventory/Panel/Menu");
  EXPECT_GT(drawer.height, kUpright.y * 0.9f);
  ExpectButtonsOnScreen("HUD/Inventory/Panel/Menu", true);  // every page's button, unscrolled
  ASSERT_TRUE(driver.Press(At("HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/Stickers")));
  Frames(2);
  EXPECT_FALSE(At("HUD/Inventory/Panel/Menu").ActiveSelf());
  EXPECT_TRUE(At("HUD/Inventory/Panel/Pages/Canvas: Stickers/Scroll View").ActiveInHierarchy());
}

TEST_F(WorkshopScreens, SidewaysTheMenuStaysBesideTheList) {
  Load(kSideways);
  OpenInventory();
  EXPECT_TRUE(At("HUD/Inventory/Panel/Menu").ActiveSelf());
  EXPECT_FALSE(At("HUD/Inventory/Panel/Pages Toggle").ActiveSelf());
  const UiRect menu = Pixels("HUD/Inventory/Panel/Menu");
  const ScrollRect* list = ShownList();
  ASSERT_NE(list, nullptr);
  EXPECT_GE(list->Owner()->GetComponent<RectTransform>()->Rect().x, menu.x + menu.width - 1);
  ExpectButtonsOnScreen("HUD/Inventory");
}

// The same phone, turned: every label of the inventory, the HUD and the case view is at
// least as large upright as sideways, and the screens follow a turn while they are open.
TEST_F(WorkshopScreens, LabelsAreNoSmallerUprightAndTheScreensFollowATurn) {
  Load(kSideways);
  OpenInventory();
  const float inventorySideways = SmallestLabel("HUD/Inventory");
  world.SetScreenSize(kUpright);
  Frames(2);
  EXPECT_FALSE(At("HUD/Inventory/Panel/Menu").ActiveSelf());
  const float inventoryUpright = SmallestLabel("HUD/Inventory");
  EXPECT_GE(inventoryUpright, inventorySideways);
  EXPECT_GE(inventoryUpright, 28.0f);  // about 2 mm on a phone of 400 pixels an inch
  At("HUD/Inventory").GetComponent<InventoryScreen>()->TurnInventory(false);
  Frames(10);

  At("HUD/CaseActions").SetActive(true);
  Frames(2);
  for (Vector2 screen : {kUpright, kSideways}) {
    world.SetScreenSize(screen);
    Frames(2);
    SCOPED_TRACE(screen.x > screen.y ? "sideways" : "upright");
    ExpectButtonsOnScreen("HUD/CaseActions");
    ExpectButtonsOnScreen("HUD/PlayerController");
    EXPECT_GE(SmallestLabel("HUD/CaseActions") + 0.01f, 26.0f * std::min(screen.x, screen.y) / 720);
  }
}

}  // namespace
}  // namespace kb::test
